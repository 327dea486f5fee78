#!/usr/bin/env python3
"""The results site in a real browser: publishes a tournament with a started elimination, a
round-robin with results and a discipline still taking entries, opens the index and the draw in
headless Chromium, checks the rendered pages and keeps their screenshots.

usage: browser_test.py ZELTA_CLI ARTIFACT_DIR   (ZELTA_TEST_ARTIFACTS, when set, wins)
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

NOW = "1765800000"


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        sys.exit(f"failed ({r.returncode}): {' '.join(cmd)}\n{r.stdout}{r.stderr}")
    return r.stdout


def tournament():
    clubs = [{"name": "TV Nord"}, {"name": "SC S\u00fcd"}, {"name": "BC <Ost> & West"}]
    players = [{"name": f"Spieler {i:02d}", "club": 30001 + i % 3, "sex": 0} for i in range(1, 17)]
    players[0]["name"] = 'Ann <b>&"'
    entries = [{"players": [30000 + i]} for i in range(1, 17)]
    return {
        "name": "Stadtmeisterschaft <2026>",
        "clubs": clubs,
        "players": players,
        "disciplines": [
            {"name": "Einzel <K.O.>", "system": 1, "koMode": 0, "pointsPerSet": 21, "setsToWin": 1,
             "entries": entries},
            {"name": "Gruppen", "system": 0, "groupsOrRounds": 2, "pointsPerSet": 21,
             "entries": entries[:8]},
            {"name": "Offen", "system": 1, "entries": entries[:3]},
        ],
    }


def png_size_and_colours(path):
    """Width, height and the number of pixels that are not (almost) white, from the PNG itself."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        return width, height, None
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    dark = 0
    i = 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(0, stride, bpp):
            if line[x] + line[x + 1] + line[x + 2] < 384:
                dark += 1
        prev = line
    return width, height, dark


def chromium(*args):
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    if not exe:
        sys.exit("chromium is not installed (scripts/deps.sh installs it)")
    with tempfile.TemporaryDirectory() as profile:
        return run([exe, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--no-first-run", f"--user-data-dir={profile}", *args],
                   timeout=120, env={**os.environ, "LANG": "C.UTF-8"})


def main():
    cli = sys.argv[1]
    artifacts = os.environ.get("ZELTA_TEST_ARTIFACTS") or sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        ini = os.path.join(work, "site.ini")
        open(ini, "w").write("[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=0\n")
        zlt = os.path.join(work, "cup.zlt")
        common = ["--ini", ini, "--now", NOW, "--seed", "3"]
        run([cli, "build", "-", "-o", zlt, *common], input=json.dumps(tournament()))
        for name in ("Einzel <K.O.>", "Gruppen"):
            run([cli, "do", zlt, "start", name, *common])
        # The start puts the first matches on courts; two results give round two a match.
        for match in (0, 1):
            run([cli, "do", zlt, "set-result", "Einzel <K.O.>", "0", str(match), "1", "21:15",
                 *common])
        site = os.path.join(work, "site")
        run([cli, "publish", zlt, site, *common])

        index = os.path.join(site, "index.html")
        draw = os.path.join(site, "d-1.html")
        dom = chromium("--dump-dom", "file://" + index)
        for needed in ("Stadtmeisterschaft &lt;2026&gt;", "Einzel &lt;K.O.&gt;", 'href="d-1.html"',
                       'href="courts.html"'):
            if needed not in dom:
                sys.exit(f"index.html as rendered lacks {needed!r}:\n{dom}")
        dom = chromium("--dump-dom", "file://" + draw)
        if "<table" not in dom or not re.search(r'<td class="[^"]*\bbr\b', dom) or \
                not re.search(r'<td class="[^"]*\bbb\b', dom):
            sys.exit(f"d-1.html as rendered has no table with bracket lines:\n{dom[:4000]}")
        if "&lt;b&gt;&amp;\"" not in dom:
            sys.exit("d-1.html as rendered lacks the escaped player name")

        for page, shot in ((index, "site-index.png"), (draw, "site-draw.png"),
                           (os.path.join(site, "courts.html"), "site-courts.png")):
            out = os.path.join(artifacts, shot)
            if os.path.exists(out):
                os.remove(out)
            chromium(f"--screenshot={out}", "--window-size=1280,900", "file://" + page)
            width, height, dark = png_size_and_colours(out)
            if (width, height) != (1280, 900):
                sys.exit(f"{out}: {width}x{height}, not the window's 1280x900")
            if dark is not None and dark < 2000:
                sys.exit(f"{out}: only {dark} dark pixels; the page looks blank")
            print(f"{out}: {width}x{height}, {dark} dark pixels")
        shutil.copytree(site, os.path.join(artifacts, "site"), dirs_exist_ok=True)


if __name__ == "__main__":
    main()
