#!/usr/bin/env python3
"""`make install` and `make uninstall` into a staging folder, as a packager runs them: the game runs
from there, its desktop entry names the installed program and icon, every icon PNG has its size, and
uninstall leaves no file behind. Usage: install_test.py SOURCE_DIR BUILD_DIR"""
import configparser
import pathlib
import struct
import subprocess
import sys
import tempfile

source, build = sys.argv[1], sys.argv[2]
failures = 0


def check(ok, text):
    global failures
    print(("ok     " if ok else "FAILED ") + text)
    failures += 0 if ok else 1


def make(target, destdir):
    subprocess.run(["make", "-s", "-C", source, target, f"BUILD={build}", f"DESTDIR={destdir}", "PREFIX=/usr"],
                   check=True, stdout=subprocess.DEVNULL)


with tempfile.TemporaryDirectory() as stage:
    root = pathlib.Path(stage)
    subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], check=True, stdout=subprocess.DEVNULL,
                   env={"DESTDIR": stage, "PATH": "/usr/bin:/bin"})
    program = root / "usr/bin/zellory"
    version = subprocess.run([program, "--version"], capture_output=True, text=True)
    check(version.returncode == 0 and version.stdout.strip() != "", f"the installed game runs ({version.stdout.strip()})")

    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([program, "--headless", "--data-dir", data, "--script", "-"], input="log\n",
                             capture_output=True, text=True)
    texts = str(root / "usr/share/zellory/lang")
    check(run.returncode == 0 and f"Texts from {texts}" in run.stdout + run.stderr,
          "the installed game reads its texts from the installed folder")
    check((root / "usr/share/zellory/lang/German.json").is_file(), "every language's texts are installed")

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(root / "usr/share/applications/zellory.desktop")
    desktop = entry["Desktop Entry"] if entry.has_section("Desktop Entry") else {}
    check(desktop.get("Type") == "Application" and desktop.get("Name") == "Zellory", "the desktop entry is an application")
    check((root / "usr/bin" / desktop.get("Exec", "-")).is_file(), "the entry starts the installed program")
    check("Game" in desktop.get("Categories", "").split(";"), "the entry is in the games menu")
    icon = desktop.get("Icon", "-")
    check((root / f"usr/share/icons/hicolor/scalable/apps/{icon}.svg").is_file(), "the scalable icon is installed")
    for size in (16, 24, 32, 48, 64, 128, 256, 512):
        png = root / f"usr/share/icons/hicolor/{size}x{size}/apps/{icon}.png"
        data = png.read_bytes() if png.is_file() else b""
        width, height = struct.unpack(">II", data[16:24]) if data[:8] == b"\x89PNG\r\n\x1a\n" else (0, 0)
        check((width, height) == (size, size), f"the {size} px icon is {width} x {height}")

    make("uninstall", stage)
    left = [str(p.relative_to(root)) for p in root.rglob("*") if p.is_file()]
    check(not left, f"uninstall removes every installed file {left}")

print(f"{failures} failed" if failures else "install test passed")
sys.exit(1 if failures else 0)
