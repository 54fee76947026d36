#!/usr/bin/env bash
# Makes the NTFS images that the undelete tests read: real volumes, written and deleted through the ntfs-3g driver.
# Needs root and FUSE. Run it from anywhere; it replaces ntfs.img.gz and ntfs4k.img.gz beside itself.
# File contents follow one rule, which the tests rebuild: lines of "NAME line NNNNNN\n", cut to the size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'cd /; mountpoint -q "$work/m" && umount "$work/m"; rm -rf "$work"' EXIT
mkdir "$work/m"
export PATH=$PATH:/usr/sbin:/sbin

# write STEP: runs one step of the python below inside the mounted volume.
write() {
  ntfs-3g -o compression,streams_interface=xattr "$image" "$work/m"
  (cd "$work/m" && python3 -c "$steps" "$1")
  sync
  umount "$work/m"
}
steps=$(cat <<'PY'
import os, sys

def pattern(name, size):
    line = 0
    out = bytearray()
    while len(out) < size:
        out += f"{name} line {line:06d}\n".encode()
        line += 1
    return bytes(out[:size])

def put(path, data, mode="wb"):
    with open(path, mode) as f:
        f.write(data)

def in_turns(path, spacer, count, piece):
    # Two files that grow in turns, so that each of them is in pieces.
    data = pattern(os.path.basename(path).split(".")[0], count * piece)
    for i in range(count):
        put(path, data[i * piece:(i + 1) * piece], "ab")
        put(spacer, pattern("spacer", 4096), "ab")
        os.sync()

step = sys.argv[1]
if step == "fill":
    for folder in ("docs", "packed", "many", "gone", "keep"):
        os.mkdir(folder)
    put("Ωmega résumé.txt", pattern("resident", 300))
    put("keep/live.txt", pattern("keep", 5000))
    in_turns("docs/fragmented.bin", "keep/spacer.bin", 10, 8192)
    # Holes of zeros that take no clusters.
    sparse = pattern("sparse", 12288)
    with open("docs/sparse.bin", "wb") as f:
        for block, at in ((0, 0), (1, 32), (2, 63)):
            f.seek(at * 4096)
            f.write(sparse[block * 4096:(block + 1) * 4096])
    os.setxattr("packed", "system.ntfs_attrib_be", (0x800).to_bytes(4, "big"))
    put("packed/compressed.txt", pattern("compressed", 102400))
    # So many pieces that its runs move out of the base record, behind an attribute list: every other block is
    # written first, and the holes between them are filled afterwards, each from wherever there is room.
    listed = pattern("listed", 600 * 4096)
    with open("many/listed.bin", "wb") as f:
        for start in (0, 1):
            for block in range(start, 600, 2):
                f.seek(block * 4096)
                f.write(listed[block * 4096:(block + 1) * 4096])
            f.flush()
            os.fsync(f.fileno())
    put("streams.txt", pattern("streams", 2000))
    os.setxattr("streams.txt", "user.extra", b"named stream data\n" * 3)
    put("gone/inner.txt", pattern("inner", 6000))
    put("reused.bin", pattern("reused", 65536))
    # Enough files to outgrow the room kept for the MFT, which then goes on elsewhere.
    os.mkdir("crowd")
    for i in range(2400):
        put(f"crowd/f{i:04d}.txt", pattern("crowd", 200) if i == 2399 else b"")
    # Its record is taken now, so that it cannot take that of a deleted file later.
    put("newer.bin", b"")
elif step == "reuse":
    # newer.bin grows into all the space there is, the clusters of reused.bin included.
    os.remove("reused.bin")
    os.sync()
    piece = b"n" * (1 << 20)
    try:
        with open("newer.bin", "wb") as f:
            while True:
                f.write(piece)
                f.flush()
    except OSError:
        pass
elif step == "delete":
    for name in ("Ωmega résumé.txt", "docs/fragmented.bin", "docs/sparse.bin", "packed/compressed.txt",
                 "streams.txt", "gone/inner.txt", "crowd/f2399.txt"):
        os.remove(name)
    os.rmdir("gone")
elif step == "small":
    put("small.txt", pattern("small", 200))
    put("large.bin", pattern("large", 50000))
elif step == "small-delete":
    os.remove("small.txt")
    os.remove("large.bin")
PY
)

# The main image: 512-byte sectors, 4 KiB clusters, 1 KiB records.
image=$work/ntfs.img
truncate -s 16M "$image"
mkntfs -F -q -Q -s 512 -c 4096 -L Fixture "$image" >/dev/null 2>&1
write fill
write reuse
write delete
# The driver takes a file's name and attribute list away when it deletes it; Windows leaves the records as they
# are and clears their in-use flags. listed.bin is deleted that way, by hand: its records are marked free and its
# clusters too. The folder's index still names it, which the scanner never reads.
python3 - "$image" <<'PY'
import struct, sys

path = sys.argv[1]
image = bytearray(open(path, "rb").read())
cluster = struct.unpack_from("<H", image, 0x0B)[0] * image[0x0D]
mft = struct.unpack_from("<Q", image, 0x30)[0] * cluster
size = 1024

def record(n):
    raw = bytearray(image[mft + n * size:mft + (n + 1) * size])
    usa, count = struct.unpack_from("<HH", raw, 4)
    for i in range(1, count):
        raw[i * 512 - 2:i * 512] = raw[usa + 2 * i:usa + 2 * i + 2]
    return raw

def attributes(raw):
    at = struct.unpack_from("<H", raw, 0x14)[0]
    while at + 8 <= len(raw):
        kind, length = struct.unpack_from("<II", raw, at)
        if kind == 0xFFFFFFFF or length == 0:
            return
        yield kind, raw[at:at + length]
        at += length

def runs(attribute):
    at, lcn, out = struct.unpack_from("<H", attribute, 0x20)[0], 0, []
    while attribute[at]:
        header = attribute[at]
        length_size, offset_size = header & 15, header >> 4
        length = int.from_bytes(attribute[at + 1:at + 1 + length_size], "little")
        offset = int.from_bytes(attribute[at + 1 + length_size:at + 1 + length_size + offset_size], "little", signed=True)
        at += 1 + length_size + offset_size
        if offset_size:
            lcn += offset
            out.append((lcn, length))
    return out

def named(raw, name):
    for kind, attribute in attributes(raw):
        if kind == 0x30:
            value = attribute[struct.unpack_from("<H", attribute, 0x14)[0]:]
            if value[0x42:0x42 + 2 * value[0x40]].decode("utf-16-le") == name:
                return True
    return False

count = struct.unpack_from("<Q", [a for k, a in attributes(record(0)) if k == 0x80][0], 0x30)[0] // size
records = {n: record(n) for n in range(count) if image[mft + n * size:mft + n * size + 4] == b"FILE"}
def base_of(n):
    return struct.unpack_from("<Q", records[n], 0x20)[0] & 0xFFFFFFFFFFFF
# Its name may lie in an extension record.
holder = next(n for n, raw in records.items() if named(raw, "listed.bin"))
base = base_of(holder) or holder
mine = [base] + [n for n in records if base_of(n) == base]
bitmap = [a for k, a in attributes(record(6)) if k == 0x80][0]
bitmap_runs = runs(bitmap)
def free(lcn):
    byte = lcn // 8
    for start, length in bitmap_runs:
        if byte < length * cluster:
            image[start * cluster + byte] &= ~(1 << (lcn % 8)) & 0xFF
            return
        byte -= length * cluster
for n in mine:
    image[mft + n * size + 0x16] &= ~1 & 0xFF
    for kind, attribute in attributes(record(n)):
        if attribute[8] and kind in (0x20, 0x80):
            for lcn, length in runs(attribute):
                for c in range(lcn, lcn + length):
                    free(c)
open(path, "wb").write(image)
PY
gzip -9n <"$image" >"$here/ntfs.img.gz"

# 4 KiB sectors.
image=$work/ntfs4k.img
truncate -s 8M "$image"
mkntfs -F -q -Q -s 4096 -c 4096 -L Big "$image" >/dev/null 2>&1
write small
write small-delete
gzip -9n <"$image" >"$here/ntfs4k.img.gz"
ls -l "$here"/*.img.gz
