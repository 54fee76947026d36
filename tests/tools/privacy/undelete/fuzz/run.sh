#!/usr/bin/env bash
# fuzz/run.sh [SECONDS] [FOLDER]: builds the fuzz target with clang and runs it, by default for ten minutes, in FOLDER
# (by default a new scratch folder, whose path it prints). The corpus and any crash land there; a crash fails it.
# The continuous build runs it for a minute.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../../.." && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
export PATH=$PATH:/usr/sbin:/sbin MTOOLS_SKIP_CHECK=1
echo "fuzzing in $work"
# The images are made anew on every run; the corpus stays.
rm -f "$work/fat.img" "$work/reuse.img"

# The FAT base: a floppy with long and short names, deleted in the root, in a live folder and with their folder.
mkfs.fat -C -F 12 -n FUZZ "$work/fat.img" 1440 >/dev/null
mmd -i "$work/fat.img" ::/live ::/gone
for name in "Long file name.txt" SHORT.TXT live/inner.txt gone/old.txt; do
  head -c 3000 /dev/urandom >"$work/f"
  mcopy -i "$work/fat.img" "$work/f" "::/$name"
done
mdel -i "$work/fat.img" "::/Long file name.txt" ::/SHORT.TXT ::/live/inner.txt
mdeltree -i "$work/fat.img" ::/gone
# A live folder that took the cluster of a deleted one, and a folder whose name begins with 0xE5, written as 0x05.
mkfs.fat -C -F 12 -n REUSE "$work/reuse.img" 1440 >/dev/null
mmd -i "$work/reuse.img" ::/old ::/keep ::/xdir
mcopy -i "$work/reuse.img" "$work/f" "::/old/in old.txt"
mdeltree -i "$work/reuse.img" ::/old
mmd -i "$work/reuse.img" "::/New folder name"
mcopy -i "$work/reuse.img" "$work/f" "::/New folder name/in new.txt"
mcopy -i "$work/reuse.img" "$work/f" "::/xdir/in sigma.txt"
mdel -i "$work/reuse.img" "::/New folder name/in new.txt" "::/xdir/in sigma.txt"

# The NTFS base: the test image without the records past those that the input replaces, which every run would
# otherwise walk again. The seeds are its first 96 records, sound and damaged as the tests damage them.
zcat "$root/tests/tools/privacy/undelete/images/ntfs.img.gz" >"$work/ntfs.img"
mkdir -p "$work/corpus" "$work/seeds"
python3 - "$work" <<'PY'
import struct, sys

work = sys.argv[1]
ntfs = bytearray(open(f"{work}/ntfs.img", "rb").read())
mft = struct.unpack_from("<Q", ntfs, 0x30)[0] * 4096
span = 96 * 1024

def attribute(image, number, kind):
    record = mft + number * 1024
    at = struct.unpack_from("<H", image, record + 0x14)[0]
    while at < 1024:
        found, length = struct.unpack_from("<II", image, record + at)
        if found == kind:
            return record + at
        at += length
    raise KeyError(kind)

def seed(name, image):
    open(f"{work}/seeds/{name}", "wb").write(b"\1" + bytes(image[mft:mft + span]))

seed("ntfs", ntfs)
absurd = bytearray(ntfs)
struct.pack_into("<q", absurd, attribute(absurd, 71, 0x80) + 0x30, 2**63 - 1)
seed("ntfs-absurd-size", absurd)
undecodable = bytearray(ntfs)
data = attribute(undecodable, 71, 0x80)
runs = data + struct.unpack_from("<H", undecodable, data + 0x20)[0]
undecodable[runs + 1 + (undecodable[runs] & 15) + (undecodable[runs] >> 4)] = 0x0F
seed("ntfs-undecodable-runs", undecodable)
looped = bytearray(ntfs)
data = attribute(looped, 0, 0x80)
runs = data + struct.unpack_from("<H", looped, data + 0x20)[0]
second = runs + 1 + (looped[runs] & 15) + (looped[runs] >> 4)
for i in range(looped[second] >> 4):
    looped[second + 1 + (looped[second] & 15) + i] = 0
seed("ntfs-overlapping-mft-runs", looped)

# The records that the first piece of the MFT holds further on are gone from the base.
data = attribute(ntfs, 0, 0x80)
runs = data + struct.unpack_from("<H", ntfs, data + 0x20)[0]
piece = int.from_bytes(ntfs[runs + 1:runs + 1 + (ntfs[runs] & 15)], "little") * 4096
ntfs[mft + span:mft + piece] = bytes(piece - span)
open(f"{work}/ntfs.img", "wb").write(ntfs)

for name in ("fat", "reuse"):
    image = bytearray(open(f"{work}/{name}.img", "rb").read())
    if name == "reuse":
        root = 512 * (1 + 9 * 2)
        for entry in range(root, root + 224 * 32, 32):
            if image[entry:entry + 11] == b"XDIR       ":
                image[entry] = 0x05
    open(f"{work}/seeds/{name}", "wb").write(b"\0" + bytes(image[:32768]))
PY
cp "$work/seeds/"* "$work/corpus/"

mkdir -p "$work/include"
ln -sfn "$root/src/formats" "$work/include/formats"
ln -sfn "$root/src/tools/privacy/undelete/disk" "$work/include/disk"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$work/include" \
  "$here/fuzz_volumes.cpp" "$root"/src/tools/privacy/undelete/disk/*.cpp \
  "$root"/src/formats/{bytes,strings,mask,code_pages}.cpp -o "$work/fuzz"
cd "$work"
FUZZ_FAT=$work/fat.img FUZZ_NTFS=$work/ntfs.img "$work/fuzz" -max_len=$((96 * 1024 + 1)) -rss_limit_mb=1024 \
  -malloc_limit_mb=256 -timeout=10 -max_total_time="${1:-600}" -print_final_stats=1 "$work/corpus"
