#!/usr/bin/env python3
"""Plays a first-time player's rewards loop on the headless game through the scripted driver:
the spin wheel, a video on the wheel, a video in the shop, a continue by video, a continue for
coins, a third loss without an offer, and restarts with and without an interstitial. Prints what
it sees and, at the end, the analytics events in the order the game wrote them.

    tools/rewards-walk.py [build/bin/zellory] [DATA_DIR]
"""
import json
import os
import subprocess
import sys
import tempfile

BINARY = sys.argv[1] if len(sys.argv) > 1 else "build/bin/zellory"
DATA = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="zellory-walk-")

game = subprocess.Popen([BINARY, "--headless", "--seed", os.environ.get("SEED", "2"), "--data-dir", DATA, "--ads", "fill",
                         "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)


def ask(*commands):
    """Runs the commands, then returns the JSON line of the last one (which must print)."""
    for c in commands:
        game.stdin.write(c + "\n")
    game.stdin.flush()
    line = json.loads(game.stdout.readline())
    if "error" in line:
        sys.exit("driver: " + line["error"])
    return line


def state():
    return ask("state")


def tap(name, then="wait 1"):
    """Taps the active, interactable button whose path ends with NAME."""
    for o in ask("tree")["tree"]:
        if o["path"].endswith("/" + name) and o.get("interactable"):
            ask("tap %s %s" % (o["x"], o["y"]), then, "state")
            return True
    return False


def neighbours(i, j):
    """The six neighbours of a board position, in the game's order."""
    near = [(i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)]
    near += [(i - 1, j - 1), (i - 1, j + 1)] if j % 2 else [(i + 1, j + 1), (i + 1, j - 1)]
    return near


def lose():
    """Places pieces where they merge with nothing until the board is full and the game is over."""
    for _ in range(300):
        s = state()
        if s["state"] != "IN_GAME":
            break
        grid, values = s["grid"], set(s["queue"])

        def quiet(p):
            i, j = p
            return all(not (0 <= a < len(grid) and 0 <= b < len(grid[a])) or grid[a][b] not in values
                       for a, b in neighbours(i, j))
        free = [(i, j) for i, column in enumerate(grid) for j, v in enumerate(column) if v == 0]
        for i, j in sorted(free, key=lambda p: not quiet(p)):
            after = ask("place %d %d" % (i, j), "wait 1.2", "state")
            if after["cellsOnField"] != s["cellsOnField"] or after["state"] != "IN_GAME":
                break
        else:  # the piece fits nowhere as it stands: turn it
            hexes = ask("piece")["piece"]
            ask("tap %s %s" % (hexes[0]["x"], hexes[0]["y"]), "wait 0.5", "state")
    return ask("wait 1", "state")


def show(what, s):
    ads = s["ads"]
    print("%-34s state=%-9s spins=%s coins=%-4s continues=%s advert=%s events=%s" %
          (what, s["state"], s["spinNumber"], s["coins"], s["continueCounter"], ads["onScreen"], s["eventsLogged"]))


ask("wait 1", "state")
# A first launch asks to agree to the privacy policy, then offers the tutorial.
if tap("AgreeButton"):
    tap("SkipButton")
tap("SpinButton")
show("the wheel opens", state())
tap("RunSpinButton", "wait 8")
show("one spin later", state())
tap("WatchButton", "wait 6")
tap("VideoCloseButton")
show("a video on the wheel", state())
ask("key back", "wait 1", "tap 870 1030", "wait 3", "key back", "wait 1", "state")
tap("ShopButton")
tap("WatchVideoButton", "wait 6")
tap("VideoCloseButton")
show("a video in the shop", state())
ask("key back", "wait 1", "state")
show("lost", lose())
tap("ContinueForAds", "wait 6")
ask("ads video=empty,plexo=empty", "state")  # no video from here on
tap("VideoCloseButton")
show("continued by video", state())
s = lose()
show("lost again", s)
if s["coins"] >= 100 and tap("ContinueForCoins"):
    show("continued for coins", state())
    show("lost a third time", lose())
print("offers on this loss:", [o["path"] for o in ask("tree")["tree"] if o["path"].endswith(("/ContinueForAds", "/ContinueForCoins"))])
tap("RestartButton")
show("restart right after a video", state())
lose()
tap("RestartButton")
show("restart", state())
ask("wait 3", "state")
tap("InterstitialCloseButton")
show("interstitial closed", state())
game.stdin.write("app quit\n")
game.stdin.close()
game.wait()

print("events:")
with open(os.path.join(DATA, "analytics.jsonl")) as f:
    for line in f:
        print("  " + json.loads(line)["name"])
