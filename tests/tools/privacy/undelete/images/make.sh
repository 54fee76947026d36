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
    # So many pieces that its runs move out of the base record, behind an attribute list.
    in_turns("many/listed.bin", "keep/filler.bin", 300, 4096)
    put("streams.txt", pattern("streams", 2000))
    os.setxattr("streams.txt", "user.extra", b"named stream data\n" * 3)
    put("gone/inner.txt", pattern("inner", 6000))
    put("reused.bin", pattern("reused", 65536))
elif step == "delete":
    for name in ("Ωmega résumé.txt", "docs/fragmented.bin", "docs/sparse.bin", "packed/compressed.txt",
                 "many/listed.bin", "streams.txt", "reused.bin", "gone/inner.txt"):
        os.remove(name)
    os.rmdir("gone")
elif step == "reuse":
    # Takes the clusters that reused.bin had.
    put("newer.bin", pattern("newer", 65536))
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
write delete
write reuse
gzip -9n <"$image" >"$here/ntfs.img.gz"

# 4 KiB sectors.
image=$work/ntfs4k.img
truncate -s 8M "$image"
mkntfs -F -q -Q -s 4096 -c 4096 -L Big "$image" >/dev/null 2>&1
write small
write small-delete
gzip -9n <"$image" >"$here/ntfs4k.img.gz"
ls -l "$here"/*.img.gz
