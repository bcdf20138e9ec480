#pragma once
#include <memory>

namespace tk {

// Anything a Ref can point at. The life token dies with the object, so every Ref to it reads none.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : life_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    const std::shared_ptr<char>& lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A weak reference to a scene object or component: reads as none once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Ref<T>::reset(p) needs T complete; a Ref of an incomplete type can still be cleared.
    Ref(T* p) { reset(p); }
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.token()) {}

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    void reset(T* p) {
        ptr_ = p;
        if (p) life_ = p->lifeToken(); else life_.reset();
    }
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    const std::weak_ptr<char>& token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

} // namespace tk
