#!/usr/bin/env python3
"""The game's page in headless Chromium, driven over the debugging protocol.

Serves the browser build on 127.0.0.1, opens the page in Debian's Chromium with SwiftShader's
WebGL 2, and checks what a player would see: the menu and the driving scene drawn at 1280x720
and 2400x1080 (screenshots), the turn-your-phone notice in portrait only, a finger on PLAY
opening the truck selection, the low quality chosen for SwiftShader, a scripted level 1 driven
by the autopilot to its end, its progress still there after the page is loaded again, and a
full browser storage shown to the player as progress not being saved. Prints the load time and
frame rates.

Usage: browser_test.py --build build-web --scripts tests/scripts --shots DIR [--report FILE]
Exit code 0 when every check held.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import websocket  # python3-websocket

PAGE_FILES = ["tanker.html", "tanker.js", "tanker.wasm", "tanker.data", "tanker-data.js"]
DRAWN_SIZES = [(1280, 720), (2400, 1080)]
TURN_NOTICE = "getComputedStyle(document.getElementById('turn')).display"
# A browser storage that is full refuses every write of the save folder.
STORAGE_FULL = ("IDBObjectStore.prototype.put = function () {"
                " throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };")
STORAGE_FULL_LINE = ("Saving progress to /save/prefs.sqlite3 failed (the browser's storage did not take it:"
                     " The quota has been exceeded.); it is kept in memory until a save succeeds")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cdp:
    """One page target of Chromium's debugging protocol: commands and their answers."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls until the expression is truthy; a finished run fails the wait at once."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.eval(expression)
            if value:
                return value
            result = self.eval("window.tankerResult || null")
            if result is not None and "tankerResult" not in expression:
                raise RuntimeError(f"the run ended (exit {result['exit']}) before {what}:\n{result['output'][-2000:]}")
            time.sleep(0.25)
        raise RuntimeError(f"timed out after {timeout} s waiting for {what}")


class Browser:
    def __init__(self, www, profile):
        handler = functools.partial(QuietHandler, directory=www)
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.http.server_address[1]}/"
        port = free_port()
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--ignore-gpu-blocklist", "--mute-audio", "--no-first-run", "--no-default-browser-check",
             "--autoplay-policy=no-user-gesture-required", f"--remote-debugging-port={port}",
             f"--user-data-dir={profile}", "--window-size=1280,720", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ws_url = None
        for _ in range(100):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
                if pages:
                    ws_url = pages[0]["webSocketDebuggerUrl"]
                    break
            except OSError:
                pass
            time.sleep(0.2)
        if not ws_url:
            self.close()
            raise RuntimeError("Chromium's debugging port did not answer")
        self.cdp = Cdp(ws_url)
        self.cdp.call("Page.enable")

    def open(self, size, script, args):
        w, h = size
        self.cdp.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1, mobile=False)
        query = urllib.parse.urlencode({"script": "scripts/" + script, "args": args})
        self.cdp.call("Page.navigate", url=self.base + "tanker.html?" + query)
        self.cdp.wait_for("document.readyState === 'complete' && window.tankerStats !== undefined", 30, "the page")

    def screenshot(self, path):
        data = self.cdp.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def fps(self, seconds=4.0):
        f0, t0 = self.cdp.eval("tankerStats.frames"), time.monotonic()
        time.sleep(seconds)
        f1, t1 = self.cdp.eval("tankerStats.frames"), time.monotonic()
        return (f1 - f0) / (t1 - t0)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.http.shutdown()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--scripts", required=True)
    ap.add_argument("--shots", required=True)
    ap.add_argument("--report")
    a = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="tanker-browser-")
    www = os.path.join(tmp, "www")
    os.makedirs(os.path.join(www, "scripts"))
    for f in PAGE_FILES:
        os.symlink(os.path.abspath(os.path.join(a.build, f)), os.path.join(www, f))
    for f in os.listdir(a.scripts):
        if f.endswith(".tks"):
            shutil.copy(os.path.join(a.scripts, f), os.path.join(www, "scripts", f))
    # Scripts of this test: a scene left running for screenshots, and the progress check.
    with open(os.path.join(www, "scripts", "web_stay.tks"), "w") as f:
        f.write("wait 3600\n")
    with open(os.path.join(www, "scripts", "web_touch.tks"), "w") as f:
        f.write("until screen MAIN_MENU within 10\nwait 1\nuntil screen SELECTION_MENU within 600\nquit\n")
    with open(os.path.join(www, "scripts", "web_progress.tks"), "w") as f:
        f.write("frames 1\nexpect pref LEVEL_STARS1 3\nexpect pref TOTAL_STARS 3\nquit\n")
    with open(os.path.join(www, "scripts", "web_storage_full.tks"), "w") as f:
        f.write("until screen LEVEL_COMPLETE within 400\n"
                f"until log \"{STORAGE_FULL_LINE}\" within 600\n"
                "frames 1\nexpect active SaveNotice/Notice true\nquit\n")
    os.makedirs(a.shots, exist_ok=True)

    lines, failures = [], []
    browser = Browser(www, os.path.join(tmp, "profile"))
    try:
        for size in DRAWN_SIZES:
            name = f"{size[0]}x{size[1]}"
            for scene, args, settle in (("menu", "--scene 1", 60), ("driving", "--scene 2 --set start.level=1", 45)):
                try:
                    browser.open(size, "web_stay.tks", args)
                    browser.cdp.wait_for(f"tankerStats.frames >= {settle}", 180, f"{settle} frames of the {scene}")
                    shot = os.path.join(a.shots, f"{scene}_{name}.png")
                    browser.screenshot(shot)
                    if browser.cdp.eval(TURN_NOTICE) != "none":
                        failures.append(f"{scene} {name}: the turn-your-phone notice covers a landscape page")
                    first = browser.cdp.eval("tankerStats.firstFrameMs")
                    fps = browser.fps()
                    lines.append(f"{scene} {name}: first frame {first:.0f} ms after page load, {fps:.1f} frames/s, {shot}")
                except RuntimeError as e:
                    failures.append(f"{scene} {name}: {e}")
        # A portrait screen gets the notice to turn the phone instead of the game.
        try:
            browser.open((540, 1170), "web_stay.tks", "--scene 1")
            browser.cdp.wait_for("tankerStats.frames >= 5", 180, "frames in portrait")
            shot = os.path.join(a.shots, "portrait_turn_your_phone_540x1170.png")
            browser.screenshot(shot)
            shown = browser.cdp.eval(TURN_NOTICE)
            lines.append(f"portrait 540x1170: turn-your-phone notice {'shown' if shown == 'flex' else 'not shown'}, {shot}")
            if shown != "flex":
                failures.append(f"portrait 540x1170: no turn-your-phone notice (display {shown})")
        except RuntimeError as e:
            failures.append(f"portrait: {e}")
        # A finger on the drawn PLAY button (the page's touch events, as a phone sends them) opens
        # the truck selection: the script ends with 0 only once that screen is up.
        try:
            browser.cdp.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            browser.open((1280, 720), "web_touch.tks", "--scene 1")
            browser.cdp.wait_for("tankerStats.frames >= 75", 180, "the menu before the tap")
            for kind, points in (("touchStart", [{"x": 1060, "y": 413, "id": 1}]), ("touchEnd", [])):
                browser.cdp.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
                time.sleep(0.5)
            result = browser.cdp.wait_for("window.tankerResult", 120, "the truck selection after the tap")
            browser.cdp.call("Emulation.setTouchEmulationEnabled", enabled=False)
            lines.append(f"touch on PLAY at 1280x720: exit {result['exit']}")
            if result["exit"] != 0:
                failures.append(f"the tap on PLAY did not open the truck selection:\n{result['output'][-2000:]}")
            # SwiftShader draws on the CPU: the game must see through WebGL's "WebKit WebGL" to
            # it and start at the low quality, as on the desktop's software rasteriser.
            drawing = [l for l in result["log"].splitlines() if l.startswith("Drawing at the")]
            lines.append(f"renderer: {drawing[0] if drawing else 'not logged'}")
            if not drawing or "low quality" not in drawing[0]:
                failures.append(f"SwiftShader not drawn at the low quality: {drawing}")
        except RuntimeError as e:
            failures.append(f"touch: {e}")
        # A whole scripted level with the autopilot, headless in the page (as fast as it goes),
        # then the page loaded again: the saved progress must have reached the browser's storage.
        level_args = "--headless --scene 2 --autopilot --set start.level=1"
        try:
            t0 = time.monotonic()
            browser.open((1280, 720), "level.tks", level_args)
            result = browser.cdp.wait_for("window.tankerResult", 600, "the end of level 1")
            lines.append(f"level 1 with the autopilot in the page: exit {result['exit']} in {time.monotonic() - t0:.1f} s")
            if result["exit"] != 0:
                failures.append(f"level 1 exited {result['exit']}:\n{result['output'][-2000:]}")
            browser.open((1280, 720), "web_progress.tks", "--headless --scene 2 --set start.level=1")
            again = browser.cdp.wait_for("window.tankerResult", 60, "the progress check")
            lines.append(f"after a reload: exit {again['exit']} (the level's stars still saved)")
            if again["exit"] != 0:
                failures.append(f"progress lost after a reload:\n{again['output'][-2000:]}")
        except RuntimeError as e:
            failures.append(f"level 1: {e}")
        # With the storage full, level 2's save point reaches the file but not the storage: the
        # game is told, logs why and shows that progress is not being saved.
        try:
            added = browser.cdp.call("Page.addScriptToEvaluateOnNewDocument", source=STORAGE_FULL)["identifier"]
            try:
                browser.open((1280, 720), "web_storage_full.tks", level_args.replace("level=1", "level=2"))
                result = browser.cdp.wait_for("window.tankerResult", 600, "level 2 with the storage full")
            finally:
                browser.cdp.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)
            lines.append(f"level 2 with the browser's storage full: exit {result['exit']} (notice shown, reason logged)")
            if result["exit"] != 0:
                failures.append(f"a full storage was not reported to the player:\n{result['output'][-2000:]}")
        except RuntimeError as e:
            failures.append(f"full storage: {e}")
    finally:
        browser.close()
        shutil.rmtree(tmp, ignore_errors=True)

    for line in lines:
        print(line)
    for f in failures:
        print("FAIL", f)
    if a.report:
        with open(a.report, "a") as f:
            f.write("\n".join(["== Browser (headless Chromium, SwiftShader)"] + lines + ["FAIL " + x for x in failures]) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
