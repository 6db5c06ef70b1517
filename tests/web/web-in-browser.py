#!/usr/bin/env python3
"""Plays the web build in headless chromium, served on localhost as `make web` serves it.

    web-in-browser.py <page folder> <work folder> [levels]

Opens the page as a phone would (390 x 844 CSS pixels, portrait) with ?autoplay=<levels>. As the first
level is won it takes a screenshot and checks that it shows the game: the floor, the hole and the HUD.
Once the autopilot has written <levels> "won" lines on the page, the page's link must find the analytics
log and the page must say that the game stopped; after a reload the stored level must be kept: the first
line names the level after the last one won; the clips must have sounded through Web Audio once a key
was pressed. Then a person plays: a tap starts the game, and a finger's drag
and then the mouse's move the hole. Prints the page's size and its time to the first frame.
Exits 77 (skipped) where chromium is missing.
"""

import functools
import http.server
import os
import re
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from browser import Browser, BrowserError, read_png  # noqa: E402

PHONE = (390, 844)
BAR = (18, 18, 23)  # the window's bars beside the picture (platform/render/gl/WindowFrame.cpp)
SECONDS_PER_LEVEL = 90
# Longer than BrowserStorage's delay between a write and its copy to IndexedDB, with the copy itself.
STORAGE_COPY_SECONDS = 3
RESULTS = "document.getElementById('results').textContent"
WON_AT_LEAST = "({results}.match(/^level \\d+ won /mg) || []).length >= {count}"


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def near(colour, other, tolerance=4):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, other))


def picture_columns(rows, width, height):
    """The first and last column of the game's picture, between the bars, at mid-height."""
    row = rows[height // 2]
    inside = [x for x in range(width) if not near(row[x], BAR)]
    if not inside:
        raise BrowserError("the screenshot is all bars: the game drew nothing")
    return inside[0], inside[-1]


def share(rows, left, right, top, bottom, test):
    count = total = 0
    for y in range(top, bottom):
        for x in range(left, right + 1, 2):
            total += 1
            count += test(rows[y][x])
    return count / max(total, 1)


def check_picture(path):
    """What the screenshot lacks of the game, one line each; empty when it shows floor, hole and HUD."""
    width, height, rows = read_png(path)
    left, right = picture_columns(rows, width, height)
    problems = []
    if right - left < width // 3:
        problems.append(f"the picture is only {right - left + 1} of {width} pixels wide")

    def green(c):
        return c[1] > c[0] + 10 and c[1] > c[2] + 10

    def dark(c):
        return max(c) < 30

    def orange(c):
        return c[0] > c[1] + 15 and c[0] > c[2] + 60

    def panel(c):
        return c[2] > c[0] + 15 and max(c) < 150

    floor = share(rows, left, right, height * 40 // 100, height * 80 // 100, green)
    hole = share(rows, left, right, height * 25 // 100, height * 85 // 100, dark)
    hud_orange = share(rows, left, right, 0, height * 15 // 100, orange)
    hud_panel = share(rows, left, right, 0, height * 15 // 100, panel)
    print(f"web-in-browser: picture columns {left}-{right} of {width}; floor {floor:.0%}, hole {hole:.2%}, "
          f"HUD level badges and bar {hud_orange:.1%}, buttons {hud_panel:.1%}")
    if floor < 0.3:
        problems.append(f"no floor: {floor:.0%} of the middle of the picture is green")
    if hole < 0.002:
        problems.append(f"no hole: {hole:.2%} of the play area is dark")
    if hud_orange < 0.01 or hud_panel < 0.005:
        problems.append("no HUD: the top of the picture lacks the level badges, the progress bar or the buttons")
    return problems


def hole_centre(path):
    """Where the hole's black mouth is in a screenshot, between the HUD and the banner; None without one."""
    width, height, rows = read_png(path)
    left, right = picture_columns(rows, width, height)
    xs = count = 0
    for y in range(height * 20 // 100, height * 85 // 100):
        for x in range(left, right + 1):
            if max(rows[y][x][:3]) < 30:
                xs += x
                count += 1
    return xs / count if count else None


def drag(browser, kind, start, distance, steps=20):
    """A drag along x by a finger ("touch") or the mouse's left button ("mouse"), as a person makes it."""
    x, y = start
    if kind == "touch":
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    else:
        browser.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    for step in range(1, steps + 1):
        at = x + distance * step / steps
        if kind == "touch":
            browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": at, "y": y}])
        else:
            browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=at, y=y, button="left", buttons=1)
        time.sleep(0.03)
    if kind == "touch":
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    else:
        browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=x + distance, y=y, button="left",
                     clickCount=1)


def check_player_drags(browser, address, work):
    """What goes wrong when a person plays the page by touch and with the mouse, one line each."""
    browser.open(address)
    if not browser.wait_for("document.body && document.body.dataset.firstFrameMs", 60):
        return ["the page without the autopilot drew no frame"]
    centre = (PHONE[0] // 2, PHONE[1] * 70 // 100)
    # The title says "Tap to play": the first touch starts the level.
    drag(browser, "touch", centre, 0, steps=1)
    time.sleep(1.0)
    problems = []
    for kind, distance in (("touch", 100), ("mouse", -100)):
        shot = os.path.join(work, f"before-{kind}-drag.png")
        browser.screenshot(shot)
        before = hole_centre(shot)
        drag(browser, kind, centre, distance)
        time.sleep(0.5)
        shot = os.path.join(work, f"after-{kind}-drag.png")
        browser.screenshot(shot)
        after = hole_centre(shot)
        print(f"web-in-browser: a {kind} drag of {distance} px moved the hole from x {before} to {after}")
        # The hole follows the finger about one for one; well under half of the way is no follow at all.
        moved = None if before is None or after is None else (after - before) * (1 if distance > 0 else -1)
        if moved is None or moved < abs(distance) / 2:
            problems.append(f"a {kind} drag of {distance} px did not move the hole that way "
                            f"(x {before} to {after})")
    return problems


def won_lines(text):
    return [line for line in (text or "").splitlines() if re.match(r"level \d+ won ", line)]


def main():
    if shutil.which("chromium") is None:
        print("web-in-browser: chromium is missing (scripts/setup.sh installs it); skipped")
        return 77
    page, work = sys.argv[1], sys.argv[2]
    levels = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    sizes = {name: os.path.getsize(os.path.join(page, name))
             for name in ("kalogame.wasm", "kalogame.js", "kalogame.data")}
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    server = serve(page)
    address = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = Browser(*PHONE, os.path.join(work, "chromium.log"))
    problems = []
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1],
                     deviceScaleFactor=1, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True)
        started = time.monotonic()
        browser.open(f"{address}?autoplay={levels}")
        first_frame = browser.wait_for("document.body && document.body.dataset.firstFrameMs", 60)
        # The browser lets the page sound only after a person's touch, click or key: a key the game
        # does not read, so that the autopilot plays on.
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, key="F2", code="F2")
        # The picture is taken as the first level is won: the success screen leaves the stage in view,
        # where the skin offer after level 3 would cover the hole.
        shot = os.path.join(work, "screenshot.png")
        if browser.wait_for(WON_AT_LEAST.format(count=1, results=RESULTS), SECONDS_PER_LEVEL, poll=0.1):
            browser.screenshot(shot)
            problems += check_picture(shot)
            # The swallowed cubes sounded through Web Audio: their clips became the context's buffers.
            sound = browser.evaluate("Module.kaloAudio && JSON.stringify({"
                                     "state: Module.kaloAudio.context.state, "
                                     "clips: Module.kaloAudio.buffers.length})")
            print(f"web-in-browser: Web Audio as level 1 is won: {sound}")
            if not sound or '"state":"running"' not in sound or '"clips":0' in sound:
                problems.append(f"the game did not sound through Web Audio: {sound}")
        won = browser.wait_for(WON_AT_LEAST.format(count=levels, results=RESULTS), SECONDS_PER_LEVEL * levels)
        played = time.monotonic() - started
        text = browser.evaluate(RESULTS) or ""
        print("web-in-browser: the page's lines:\n" + text)
        if not won:
            problems.append(f"fewer than {levels} levels won after {played:.0f} s")
        # The autopilot done, the run ends, and the page says so rather than look hung.
        if won and not browser.wait_for("document.body.dataset.stopped", 10):
            problems.append("the page did not say that the game stopped once the autopilot was done")
        # The page's link offers the run's analytics log; without one it says so.
        browser.evaluate("document.getElementById('analytics-log').click()")
        if "no analytics log" in (browser.evaluate("document.getElementById('status').textContent") or ""):
            problems.append("the page's link found no analytics log to download")

        # The progress was stored in the browser: after a reload the autopilot goes on from the level
        # after the last one won. The data folder is copied to IndexedDB a quarter of a second after a
        # write (BrowserStorage), so a person's reload comes after that.
        last = max((int(re.match(r"level (\d+)", line).group(1)) for line in won_lines(text)), default=0)
        time.sleep(STORAGE_COPY_SECONDS)
        browser.reload()
        again = browser.wait_for(f"{RESULTS}.split('\\n')[0]", SECONDS_PER_LEVEL)
        print(f"web-in-browser: after the reload: {again}")
        if not again or not again.startswith(f"level {last + 1} "):
            problems.append(f"after the reload the autopilot played \"{again}\", not level {last + 1}: "
                            "the stored level was not kept")
        problems += check_player_drags(browser, address, work)
        problems += [f"console: {line}" for line in browser.console
                     if line.startswith(("error", "exception"))]
    except BrowserError as error:
        problems.append(str(error))
    finally:
        browser.close()
        server.shutdown()

    total = sum(sizes.values())
    print("web-in-browser: page size " + ", ".join(f"{name} {size} B" for name, size in sizes.items()) +
          f", {total} B in all ({total / 1e6:.2f} MB); first frame {first_frame} ms after the page's start")
    if problems:
        for problem in problems:
            print(f"web-in-browser: {problem}", file=sys.stderr)
        print(f"web-in-browser: the screenshot and chromium's log are in {work}", file=sys.stderr)
        return 1
    print(f"web-in-browser: {levels} levels won in the browser, the picture shows the game, "
          "it sounded, the stored level was kept, and touch and the mouse move the hole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
