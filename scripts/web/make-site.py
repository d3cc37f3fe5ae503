#!/usr/bin/env python3
"""Makes the browser site from the wasm build and a desktop build's content folder.

    make-site.py BUILD_WEB CONTENT OUT

OUT gets the page, its loader, the service worker, the manifest and icons, the program
(orvanta.js, .wasm, .worker.js) and content/: the content folder without what a browser never
reads (the printable pages), its fonts cut down to the characters the app can show (a
collection keeps its first face).
content-list.json splits the content into what the first screens need (fetched before the
app starts) and the rest (fetched while it runs): the voices, the music and the coloring
pages, except the sounds the intro and the home menu play.
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE_SOURCES = os.path.join(ROOT, "cmd", "orvanta-web", "site")
PROGRAM = ["orvanta.js", "orvanta.wasm", "orvanta.worker.js"]
LEFT_OUT = ("Print/", "CMakeFiles/")
LEFT_OUT_FILES = ("cmake_install.cmake", "CTestTestfile.cmake")
LATER = ("Audio/", "Textures/Coloring/", "Models/")  # what the first scenes do not need
FIRST_SCENES = ("Scenes/Intro.json", "Scenes/Menu.json")
# Besides the content's texts: what the program's own sources show, and every printable ASCII
# and Latin-1 character.
TEXT_SOURCES = ("app", "cmd", "engine", "backends/text", "tools/scenes")
TEXT_SUFFIXES = (".json", ".txt", ".md", ".cpp", ".h", ".py")


def content_files(content):
    files = []
    for folder, _, names in os.walk(content):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/")
            if path.startswith(LEFT_OUT) or name in LEFT_OUT_FILES:
                continue
            files.append(path)
    return sorted(files)


def shown_characters(content, files):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    sources = [os.path.join(content, f) for f in files if f.endswith(TEXT_SUFFIXES)]
    for top in TEXT_SOURCES:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            sources += [os.path.join(folder, n) for n in names if n.endswith(TEXT_SUFFIXES)]
    for source in sources:
        with open(source, encoding="utf-8", errors="ignore") as f:
            chars |= set(f.read())
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset_font(source, target, text_file):
    subprocess.run(["hb-subset", "--font-file=" + source, "--text-file=" + text_file, "--layout-features=*",
                    "--output-file=" + target], check=True)


def make_icons(content, out):
    picture = os.path.join(content, "Textures", "Art", "Figure_01.png")
    for size in (192, 512):
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", picture, "-vf",
                        f"scale={size * 7 // 8}:{size * 7 // 8}:force_original_aspect_ratio=decrease,"
                        f"pad={size}:{size}:(ow-iw)/2:(oh-ih)/2:color=0x1e88e5",
                        "-frames:v", "1", os.path.join(out, f"icon-{size}.png")], check=True)


def main():
    build, content, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for name in PROGRAM:
        shutil.copy(os.path.join(build, "cmd", "orvanta-web", name), out)
    files = content_files(content)
    text_file = os.path.join(build, "shown-characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(shown_characters(content, files))
    for path in files:
        target = os.path.join(out, "content", path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if path.startswith("Fonts/") and path.endswith((".ttf", ".ttc", ".otf")):
            subset_font(os.path.join(content, path), target, text_file)
        else:
            shutil.copy(os.path.join(content, path), target)

    first_sounds = set()
    for scene in FIRST_SCENES:
        with open(os.path.join(content, scene), encoding="utf-8") as f:
            first_sounds |= set(re.findall(r'"(Audio/[^"]+)"', f.read()))
    later = [p for p in files if p.startswith(LATER) and p not in first_sounds]
    first = [p for p in files if p not in set(later)]
    with open(os.path.join(out, "content-list.json"), "w") as f:
        first_scenes = [os.path.splitext(os.path.basename(scene))[0] for scene in FIRST_SCENES]
        json.dump({"first": first, "later": later, "firstScenes": first_scenes}, f)

    digest = hashlib.sha256()
    for name in PROGRAM + ["content-list.json"] + ["content/" + p for p in files]:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    for name in os.listdir(SITE_SOURCES):
        with open(os.path.join(SITE_SOURCES, name), encoding="utf-8") as f:
            text = f.read()
        digest.update(text.encode())
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text.replace("@BUILD@", digest.hexdigest()[:16]) if name == "sw.js" else text)
    make_icons(content, out)


if __name__ == "__main__":
    main()
