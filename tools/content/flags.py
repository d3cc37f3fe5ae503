"""Country flags rendered from Debian's iso-flags-svg (public domain) with rsvg-convert."""
import os
import subprocess

import content_data

FLAG_DIR = "/usr/share/iso-flags-svg/country-4x3"
WIDTH, HEIGHT = 640, 480


def svg_path(iso):
    return os.path.join(FLAG_DIR, "%s.svg" % iso)


def render(iso, path, width=WIDTH, height=HEIGHT):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", path, svg_path(iso)],
                   check=True)


def build(out_dir, data_dir, number):
    iso = content_data.countries(data_dir)[number - 1]["iso"]
    render(iso, os.path.join(out_dir, "Textures", "Flags", "Flag_%s.png" % content_data.nn(number)))
