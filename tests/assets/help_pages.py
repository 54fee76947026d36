"""Checks the built help file: every topic page that a program opens is in it. help_pages.py HELP.CHM SOURCES"""
import re
import struct
import sys
from pathlib import Path


def encint(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = value << 7 | byte & 0x7F
        if byte < 0x80:
            return value, at


def names_in(chm):
    """The names in the compiled file's directory: its listing chunks, read as the format lays them out."""
    if not Path(chm).is_file():
        sys.exit(f"the build made no {chm}")
    data = Path(chm).read_bytes()
    if data[:4] != b"ITSF":
        sys.exit(f"{chm} is not a compiled help file")
    directory, _ = struct.unpack_from("<QQ", data, 0x48)
    if data[directory:directory + 4] != b"ITSP":
        sys.exit(f"{chm} has no directory")
    header_length, _, chunk_size = struct.unpack_from("<III", data, directory + 8)
    names, chunk = set(), directory + header_length
    while chunk + chunk_size <= len(data) and data[chunk:chunk + 4] in (b"PMGL", b"PMGI"):
        if data[chunk:chunk + 4] == b"PMGL":
            (free,) = struct.unpack_from("<I", data, chunk + 4)
            at, end = chunk + 0x14, chunk + chunk_size - free
            while at < end:
                length, at = encint(data, at)
                names.add(data[at:at + length].decode("utf-8"))
                at += length
                for _ in range(3):
                    _, at = encint(data, at)
        chunk += chunk_size
    return names


def pages_opened(sources):
    """The topic of each program, as tool_services.h names them, and which of them the code opens."""
    header = (Path(sources) / "foundation" / "tool_services.h").read_text()
    block = header[header.index("namespace help_page"):header.index("}  // namespace help_page")]
    pages = dict(re.findall(r'(k\w+) = L"([^"]+)"', block))
    used = set()
    for source in Path(sources).rglob("*.cpp"):
        used |= set(re.findall(r"help_page::(k\w+)", source.read_text(encoding="utf-8", errors="replace")))
    return pages, used


def main():
    chm, sources = sys.argv[1:3]
    names = names_in(chm)
    pages, used = pages_opened(sources)
    failures = [f"help_page::{name} is opened but not defined" for name in sorted(used - pages.keys())]
    if len(used) < 18:
        failures.append(f"only {len(used)} topic pages are opened by the code; the scan of the sources is off")
    for name in sorted(used & pages.keys()):
        topic = "/_RESOURCE/" + pages[name] + ".htm"
        if topic not in names:
            failures.append(f"{topic} ({name}) is not in {chm}")
    for needed in ("/style.css", "/#SYSTEM", "/#TOPICS"):
        if needed not in names:
            failures.append(f"{needed} is not in {chm}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(used)} topic pages opened, all in {chm} ({len(names)} names)")


if __name__ == "__main__":
    main()
