#!/usr/bin/env python3
"""Makes the browser site from the wasm build and a desktop build's content folder.

    make-site.py BUILD_WEB CONTENT OUT PACKER

OUT gets the page, its loader, the service worker, the manifest and icons, the program
(orvanta.js, .wasm, .worker.js) and the content packed into a few archives (content/*.orvpack,
made by PACKER, the desktop build's orvanta-pack), so that a visit fetches, and the service
worker keeps, a handful of files instead of hundreds. The content is first staged in
BUILD_WEB/site-content: the content folder without what a browser never reads (the printable
pages, the build's file list), its fonts cut down to the characters the app can show (a
collection keeps its first face) and its voices at the 22,050 samples a second they are spoken
at (the app resamples what it plays), every other file linked from the build.
The first archive holds what the first screens need (the intro and the home menu: every scene,
template and table, the fonts, and the pictures and sounds those scenes name, following the
templates they name); the page fetches it before the app starts. The others (the main scenes'
pictures, the sounds, the coloring pages and figure models) come after the first frame.
content-list.json names the archives and the scenes the first one serves.
Every file of the site that gzip shrinks by a tenth or more gets its gzip form beside it
(NAME.gz), which scripts/web/serve.mjs sends in its place.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE_SOURCES = os.path.join(ROOT, "cmd", "orvanta-web", "site")
PROGRAM = ["orvanta.js", "orvanta.wasm", "orvanta.worker.js"]
LEFT_OUT = ("Print/", "CMakeFiles/")
LEFT_OUT_FILES = ("cmake_install.cmake", "CTestTestfile.cmake", "Manifest.json")
MEDIA = ("Textures/", "Audio/", "Models/")  # what the first archive holds only when a first screen names it
# What the first screens start from: their scenes (the home menu's two preloads are empty) and
# the template the program itself shows over every scene.
FIRST_SCENES = ("Intro", "Menu", "Menu1", "Main")
FIRST_TEMPLATES = ("TurnDevice",)
# The archives after the first, in the order they are fetched; a file goes into the first one
# whose folders hold it.
LATER_ARCHIVES = (("coloring", ("Textures/Coloring/", "Models/")), ("pictures", ("Textures/",)), ("sounds", ("Audio/",)))
LATER_ORDER = ("pictures", "sounds", "coloring")
VOICES = "Audio/Voice/"
VOICE_RATE = "22050"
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


def stage_voice(source, target, cache):
    """The voice at VOICE_RATE, encoded once per distinct source (kept in `cache`)."""
    with open(source, "rb") as f:
        kept = os.path.join(cache, hashlib.sha256(f.read()).hexdigest() + ".ogg")
    if not os.path.exists(kept):
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", source, "-ar", VOICE_RATE, "-c:a", "libvorbis",
                        "-q:a", "1", kept + ".partial.ogg"], check=True)
        os.replace(kept + ".partial.ogg", kept)
    link(kept, target)


def link(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy(source, target)


def stage(content, files, staged, build):
    """Stages every file of `files` from `content` into `staged` as the site serves it."""
    shutil.rmtree(staged, ignore_errors=True)
    text_file = os.path.join(build, "shown-characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(shown_characters(content, files))
    cache = os.path.join(build, "site-voices")
    os.makedirs(cache, exist_ok=True)
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for path in files:
            source, target = os.path.join(content, path), os.path.join(staged, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if path.startswith("Fonts/") and path.endswith((".ttf", ".ttc", ".otf")):
                jobs.append(pool.submit(subset_font, source, target, text_file))
            elif path.startswith(VOICES) and path.endswith(".ogg"):
                jobs.append(pool.submit(stage_voice, source, target, cache))
            else:
                link(source, target)
        for job in jobs:
            job.result()


def first_files(content, files):
    """The files the first screens need: every file outside MEDIA, and the media the first
    scenes and templates name, following the templates they name in turn."""
    present = set(files)
    first = {p for p in files if not p.startswith(MEDIA)}
    todo = ["Scenes/%s.json" % s for s in FIRST_SCENES] + ["Resources/%s.json" % t for t in FIRST_TEMPLATES]
    seen = set()
    while todo:
        path = todo.pop()
        if path in seen or path not in present:
            continue
        seen.add(path)
        with open(os.path.join(content, path), encoding="utf-8") as f:
            for name in json_strings(json.load(f)):
                if name in present and name.startswith(MEDIA):
                    first.add(name)
                elif "Resources/%s.json" % name in present:
                    todo.append("Resources/%s.json" % name)
    return sorted(first)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def precompress(out):
    def one(file):
        with open(file, "rb") as f:
            body = f.read()
        packed = gzip.compress(body, compresslevel=9, mtime=0)
        if len(packed) <= 0.9 * len(body):
            with open(file + ".gz", "wb") as f:
                f.write(packed)
    files = [os.path.join(folder, n) for folder, _, names in os.walk(out) for n in names]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        list(pool.map(one, files))


def later_archive(path):
    return next(name for name, folders in LATER_ARCHIVES if path.startswith(folders))


def pack(packer, staged, archive, paths, build):
    listing = os.path.join(build, os.path.basename(archive) + ".list")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("".join(p + "\n" for p in paths))
    subprocess.run([packer, archive, staged, listing], check=True, stdout=subprocess.DEVNULL)


def main():
    build, content, out, packer = sys.argv[1:5]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "content"))
    for name in PROGRAM:
        shutil.copy(os.path.join(build, "cmd", "orvanta-web", name), out)
    files = content_files(content)
    staged = os.path.join(build, "site-content")
    stage(content, files, staged, build)

    first = first_files(staged, files)
    later = {name: [] for name in LATER_ORDER}
    for path in sorted(set(files) - set(first)):
        later[later_archive(path)].append(path)
    archives = ["content/first.orvpack"] + ["content/%s.orvpack" % name for name in LATER_ORDER]
    pack(packer, staged, os.path.join(out, archives[0]), first, build)
    for name, archive in zip(LATER_ORDER, archives[1:]):
        pack(packer, staged, os.path.join(out, archive), later[name], build)
    with open(os.path.join(out, "content-list.json"), "w") as f:
        json.dump({"first": archives[0], "later": archives[1:], "firstScenes": list(FIRST_SCENES)}, f)

    digest = hashlib.sha256()
    for name in PROGRAM + ["content-list.json"] + archives:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(f.read())
    for name in os.listdir(SITE_SOURCES):
        with open(os.path.join(SITE_SOURCES, name), encoding="utf-8") as f:
            text = f.read()
        digest.update(text.encode())
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text.replace("@BUILD@", digest.hexdigest()[:16]) if name == "sw.js" else text)
    make_icons(content, out)
    precompress(out)


if __name__ == "__main__":
    main()
