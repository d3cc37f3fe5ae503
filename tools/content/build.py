#!/usr/bin/python3
"""Builds the run-time content folder: textures, printable PDFs, voices, music and sounds.

Usage: build.py --out DIR [--data DIR] [--cache DIR] [--jobs N] [--contact-sheet PNG] [--only GLOB]

Run with /usr/bin/python3 (Debian's, which has cairo, numpy and netCDF4). Outputs are
deterministic; tasks whose inputs are unchanged are skipped, so a rebuild takes seconds.
"""
import argparse
import fnmatch
import hashlib
import json
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_data  # noqa: E402
import credits  # noqa: E402
import sheet  # noqa: E402
import tasks  # noqa: E402


def parse_args(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="content folder to write")
    ap.add_argument("--data", default=content_data.DEFAULT_DATA_DIR, help="folder with Countries.json and Catalogue.json")
    ap.add_argument("--cache", help="cache folder (default: OUT-cache beside the content folder)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--contact-sheet", help="contact sheet PNG (default: beside the content folder)")
    ap.add_argument("--only", help="run only tasks whose name matches this glob (no manifest or sheet)")
    return ap.parse_args(argv)


def write_manifest(out_dir, files):
    entries = []
    for rel in sorted(files):
        path = os.path.join(out_dir, rel)
        entries.append({"path": rel, "size": os.path.getsize(path), "sha256": files[rel]})
    with open(os.path.join(out_dir, "Manifest.json"), "w", encoding="utf-8") as f:
        json.dump({"files": entries}, f, indent=1)
        f.write("\n")


def main(argv=None):
    args = parse_args(argv if argv is not None else sys.argv[1:])
    out_dir = os.path.abspath(args.out)
    cache_dir = os.path.abspath(args.cache or out_dir.rstrip("/") + "-cache")
    sheet_path = args.contact_sheet or os.path.join(os.path.dirname(out_dir), "content-contact-sheet.png")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(cache_dir, exist_ok=True)
    start = time.monotonic()
    plan = tasks.plan(args.data)
    if args.only:
        plan = [t for t in plan if fnmatch.fnmatch(t.name, args.only)]
    files, ran, failed = {}, 0, []
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(tasks.run, t, out_dir, args.data, cache_dir): t for t in plan}
        for future, task in futures.items():
            try:
                _, did_run, outputs = future.result()
            except Exception as e:  # report every failing task, then fail the build
                failed.append("%s: %s: %s" % (task.name, type(e).__name__, e))
                continue
            ran += did_run
            files.update(outputs)
    if failed:
        for line in failed:
            print("content: FAILED %s" % line, file=sys.stderr)
        return 1
    if not args.only:
        credits.build(out_dir)
        files["CREDITS.md"] = tasks.sha256_file(os.path.join(out_dir, "CREDITS.md"))
        write_manifest(out_dir, files)
        digest = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()
        stamp = os.path.join(cache_dir, "contact-sheet.key")
        old = open(stamp).read() if os.path.exists(stamp) else ""
        if old != digest or not os.path.exists(sheet_path):
            sheet.build(out_dir, sheet_path)
            with open(stamp, "w") as f:
                f.write(digest)
    print("content: %d tasks, %d rebuilt, %d files, %.1f s" % (len(plan), ran, len(files), time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
