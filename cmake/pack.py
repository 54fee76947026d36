"""Turns the sources under assets/ into the files that the suite ships: pack.py KIND OUTPUT INPUT..."""
import codecs
import shutil
import itertools
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

# The same table as in UnscrambleText.
SCRAMBLE_KEY = bytes([0x54, 0x9C, 0x2E, 0x71, 0xB8, 0x05, 0xD3, 0x6A])
SCRAMBLED = {"caption", "homeurl", "orderurl", "faqurl", "updateurl"}


def read_lines(source):
    return Path(source).read_text(encoding="utf-8").splitlines()


def windows_text(lines):
    """CR LF lines; a byte-order mark tells the programs that the text is UTF-8, not in the user's code page."""
    joined = "".join(line + "\r\n" for line in lines)
    return (b"" if joined.isascii() else codecs.BOM_UTF8) + joined.encode("utf-8")


def text(source):
    return windows_text(read_lines(source))


def data(source):
    """The rule container: two bytes that readers skip, then a zlib stream."""
    return b"TU" + zlib.compress(text(source), 9)


def settings(source):
    lines = []
    for line in read_lines(source):
        key, _, value = line.partition("=")
        if key in SCRAMBLED:
            line = key + "=" + bytes(a ^ b for a, b in zip(value.encode("cp1252"), itertools.cycle(SCRAMBLE_KEY))).hex()
        lines.append(line)
    return windows_text(lines)


def language(*pieces):
    """One language file from its pieces: the [Language] section, then all texts by id."""
    head, texts, homes = [], {}, {}
    for piece in pieces:
        for line in read_lines(piece):
            key = line.partition("=")[0]
            if key.isdigit():
                if key in homes:
                    sys.exit(f"{piece}: text {key} is already in {homes[key]}")
                texts[int(key)], homes[key] = line, piece
            elif line and not line.startswith(";"):
                head.append(line)
    return windows_text(head + ["", "[Texts]"] + [texts[key] for key in sorted(texts)])


def image(svg, *options):
    return subprocess.run(["rsvg-convert", *options, svg], check=True, stdout=subprocess.PIPE).stdout


def icon(svg, *sizes):
    with tempfile.TemporaryDirectory() as folder:
        frames = [Path(folder, size + ".png") for size in sizes]
        for size, frame in zip(sizes, frames):
            frame.write_bytes(image(svg, "-w", size, "-h", size))
        return subprocess.run(["icotool", "-c", "-b", "32", *frames], check=True, stdout=subprocess.PIPE).stdout


def help(project, *pages):
    """The compiled help file from its project, built in a copy so that nothing is written beside the sources."""
    with tempfile.TemporaryDirectory() as folder:
        copy = Path(folder, "help")
        shutil.copytree(Path(project).parent, copy)
        built = subprocess.run(["chmcmd", "--verbosity", "1", Path(project).name], cwd=copy, text=True,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        result = copy / "help.chm"
        if built.returncode != 0 or not result.exists():
            sys.exit(f"{project}: chmcmd failed\n{built.stdout}")
        return result.read_bytes()


if __name__ == "__main__":
    kind, output, *inputs = sys.argv[1:]
    packers = {packer.__name__: packer for packer in (text, data, settings, language, image, icon, help)}
    content = packers[kind](*inputs)
    Path(output).parent.mkdir(parents=True, exist_ok=True)
    Path(output).write_bytes(content)
