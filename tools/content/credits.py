"""CREDITS.md of the content folder: every source and licence the builder uses."""

CREDITS = """# Orvanta World content credits

Everything in this folder is generated at build time by the Orvanta World content
builder (tools/content) from the sources below. Nothing is downloaded.

| What | Source | Licence |
|---|---|---|
| World map polygons (poster, globe, cards) | DCW-GMT, the Digital Chart of the World for the Generic Mapping Tools, by the GMT Team (Debian package `gmt-dcw`) | LGPL-3.0-or-later |
| Country flags | `iso-flags-svg` (Debian), 4:3 SVG flags rendered with librsvg | Public domain |
| Fonts in the artwork | Nanum Gothic, Nanum Gothic Bold and NanumSquareRound by NAVER (Debian package `fonts-nanum`) | SIL Open Font License 1.1 |
| Fonts of the app's text in other scripts (`Fonts/`) | DejaVu Sans and DejaVu Sans Bold (Debian package `fonts-dejavu-core`); WenQuanYi Micro Hei (Debian package `fonts-wqy-microhei`) | Bitstream Vera licence with public-domain changes; Apache-2.0 or GPL-3.0-or-later with font exception |
| English narration and spoken names | synthesised with the Festival Speech Synthesis System (Debian package `festival`, University of Edinburgh and Carnegie Mellon University) and its HTS voice `cmu_us_slt_arctic_hts` (Debian package `festvox-us-slt-hts`, built from the CMU ARCTIC database, Carnegie Mellon University; HTS by the HTS working group); Festival's output is not restricted | Festival and the voice: permissive free licences (EST-2000, EST-2003, BSD-3-Clause; see the packages' copyright files) |
| Korean narration and spoken names | synthesised with eSpeak NG (Debian package `espeak-ng`), voice `ko`, and each country's name in its own language by that language's voice (`Audio/Voice/Native`, voices listed in `content/Data/NativeNames.json`); eSpeak NG is GPL-3.0-or-later, its output is not restricted | GPL-3.0-or-later (program) |
| Figures, landmarks, poster, coloring pages, puzzle pictures, cards, globe texture, UI art | drawn by the content builder with cairo (`python3-cairo`) | Orvanta World project |
| Music loops and sound effects | composed and synthesised by the content builder (numpy), encoded with `vorbis-tools`, resampled with SoX | Orvanta World project |
| Catalogue texts (landmarks and traditional clothes) | written by the Orvanta World authors | Orvanta World project |

The DCW-GMT data is used unmodified in substance (projected and simplified for drawing);
its source is available from the Debian package `gmt-dcw`.
"""


def build(out_dir):
    import os
    with open(os.path.join(out_dir, "CREDITS.md"), "w", encoding="utf-8") as f:
        f.write(CREDITS)
