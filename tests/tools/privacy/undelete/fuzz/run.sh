#!/usr/bin/env bash
# fuzz/run.sh [SECONDS]: builds the fuzz target with clang and runs it, by default for ten minutes. The corpus and any
# crash land in a scratch folder whose path it prints.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../../.." && pwd)
work=$(mktemp -d)
export PATH=$PATH:/usr/sbin:/sbin MTOOLS_SKIP_CHECK=1
echo "working in $work"

# Seeds: the start of each base image as it is.
mkfs.fat -C -F 12 -n FUZZ "$work/fat.img" 1440 >/dev/null
mmd -i "$work/fat.img" ::/live ::/gone
for name in "Long file name.txt" SHORT.TXT live/inner.txt gone/old.txt; do
  head -c 3000 /dev/urandom >"$work/f"
  mcopy -i "$work/fat.img" "$work/f" "::/$name"
done
mdel -i "$work/fat.img" "::/Long file name.txt" ::/SHORT.TXT ::/live/inner.txt
mdeltree -i "$work/fat.img" ::/gone
zcat "$root/tests/tools/privacy/undelete/images/ntfs.img.gz" >"$work/ntfs.img"
mkdir "$work/corpus"
{ printf '\0'; head -c 32768 "$work/fat.img"; } >"$work/corpus/fat"
mft=$(python3 -c "import struct,sys; print(struct.unpack_from('<Q', open(sys.argv[1],'rb').read(64), 0x30)[0] * 4096)" "$work/ntfs.img")
{ printf '\1'; dd if="$work/ntfs.img" bs=1024 skip=$((mft / 1024)) count=96 status=none; } >"$work/corpus/ntfs"

mkdir -p "$work/include"
ln -s "$root/src/formats" "$work/include/formats"
ln -s "$root/src/tools/privacy/undelete/disk" "$work/include/disk"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I "$work/include" "$here/fuzz_volumes.cpp" \
  "$root"/src/tools/privacy/undelete/disk/*.cpp "$root"/src/formats/{bytes,strings,mask}.cpp -o "$work/fuzz"
FUZZ_FAT=$work/fat.img FUZZ_NTFS=$work/ntfs.img "$work/fuzz" -max_len=$((96 * 1024 + 1)) -rss_limit_mb=1024 \
  -malloc_limit_mb=256 -timeout=10 -max_total_time="${1:-600}" -print_final_stats=1 "$work/corpus"
