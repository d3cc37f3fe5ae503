"""How well an offline recogniser understands each English voice candidate: the word error rate
of pocketsphinx (Debian's pocketsphinx with pocketsphinx-en-us) over the English narrations.

Candidates: eSpeak NG (the old voice), Festival's HTS voice and Flite (festival,
festvox-us-slt-hts, flite). The voice is chosen on the landmark narrations and reported on the clothes narrations and the
coach's hints, which were not looked at while choosing:

    python3 tools/content/voice_clarity.py [--jobs N] [--set choose|report]

prints, per candidate and set, the word error rate (substitutions, deletions and insertions over
the reference words) and the seconds of speech.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio_io  # noqa: E402
import content_data  # noqa: E402
import voice  # noqa: E402

# (label, synthesiser, voice, espeak-ng words a minute)
CANDIDATES = [
    ("espeak-ng en-us 145 wpm", "espeak-ng", "en-us", 145),
    ("festival cmu_us_slt_arctic_hts", "festival", "cmu_us_slt_arctic_hts", None),
    ("flite slt", "flite", "slt", None),
]
ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
        "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def cardinal(n):
    if n < 20:
        return ONES[n]
    if n < 100:
        return TENS[n // 10] + ("" if n % 10 == 0 else " " + ONES[n % 10])
    if n < 1000:
        return ONES[n // 100] + " hundred" + ("" if n % 100 == 0 else " " + cardinal(n % 100))
    return cardinal(n // 1000) + " thousand" + ("" if n % 1000 == 0 else " " + cardinal(n % 1000))


def number_words(n):
    """How a voice reads a number: years 1100-1999 in pairs ("eighteen eighty six"), others whole."""
    if 1100 <= n <= 1999 and n % 100 != 0:
        return cardinal(n // 100) + " " + cardinal(n % 100)
    return cardinal(n)


def words(text):
    """Lower-case words without punctuation, numbers spelled out, for comparing with a transcript."""
    text = re.sub(r"\d[\d,]*", lambda m: " " + number_words(int(m.group(0).replace(",", ""))) + " ", text)
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def edit_distance(reference, hypothesis):
    row = list(range(len(hypothesis) + 1))
    for i, r in enumerate(reference, 1):
        previous, row[0] = row[0], i
        for j, h in enumerate(hypothesis, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (r != h))
    return row[-1]


def texts(which):
    """(name, English text) of the narrations in one set: "choose" or "report"."""
    data_dir = content_data.DEFAULT_DATA_DIR
    if which == "choose":
        return [("Landmark_%02d" % n, content_data.narration(data_dir, "English", "Landmark", n))
                for n in range(1, content_data.COUNTRY_COUNT + 1)]
    cloth = [("Cloth_%02d" % n, content_data.narration(data_dir, "English", "Cloth", n))
             for n in range(1, content_data.COUNTRY_COUNT + 1)]
    hints = [(h["name"], h["English"]) for h in content_data.load_json(data_dir, "CoachHints.json")["hints"]]
    return cloth + hints


def speak(text, synthesiser, name, speed, scratch):
    """voice.speak, and Flite, which only this comparison uses."""
    if synthesiser != "flite":
        return voice.speak(text, synthesiser, name, speed, scratch)
    wav = scratch + ".flite.wav"
    subprocess.run(["flite", "-voice", name, "-t", text, "-o", wav], check=True)
    return audio_io.read_wav(wav)


def recognise(job):
    """(reference words, errors, seconds) of one text spoken by one candidate."""
    (_, synthesiser, name, speed), text = job
    with tempfile.TemporaryDirectory() as folder:
        x, rate = speak(text, synthesiser, name, speed, os.path.join(folder, "clip"))
        raw = os.path.join(folder, "raw.wav")
        audio_io.write_wav(raw, voice.trim(x, rate), rate)
        wav16 = os.path.join(folder, "16k.wav")
        subprocess.run(["sox", "-G", raw, "-r", "16000", "-c", "1", "-b", "16", wav16], check=True)
        heard = subprocess.run(["pocketsphinx_continuous", "-infile", wav16, "-logfn", os.devnull],
                               check=True, capture_output=True, text=True).stdout
    reference = words(text)
    return len(reference), edit_distance(reference, words(heard)), len(x) / rate


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--set", choices=("choose", "report"), action="append")
    args = parser.parse_args()
    with Pool(args.jobs) as pool:
        for which in args.set or ("choose", "report"):
            items = texts(which)
            for candidate in CANDIDATES:
                results = pool.map(recognise, [(candidate, text) for _, text in items])
                total = sum(r[0] for r in results)
                errors = sum(r[1] for r in results)
                seconds = sum(r[2] for r in results)
                print("%-7s %-32s WER %5.1f %%  (%d errors / %d words, %d clips, %.0f s of speech)"
                      % (which, candidate[0], 100.0 * errors / total, errors, total, len(items), seconds))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
