#pragma once
// The renderer's shader programs, written in the common ground of GLSL 3.30 and GLSL ES 3.00.
namespace tk::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace tk::shaders
