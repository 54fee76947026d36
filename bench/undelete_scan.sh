#!/usr/bin/env bash
# undelete's scan of an NTFS volume of 100,000 records, half of them deleted, under Wine, against ntfsundelete --scan
# and fls -rd on the host, all in this run; the same for 10,000 records, to see that the time grows linearly; and the
# memory that the found files take. The images are made once with mkntfs and ntfs-3g (FUSE) and kept in the build
# folder.
source "$(dirname "$0")/../scripts/lib.sh"
export PATH=$PATH:/usr/sbin:/sbin
work=$BUILD/bench/undelete
mkdir -p "$work"

# make_image COUNT: COUNT files in folders of 1,000, every second one deleted.
make_image() {
  local count=$1 image=$work/ntfs-$1.img mount=$work/mount
  [[ -f $image ]] && return 0
  truncate -s $((count / 1000 * 3 + 64))M "$image.new"
  mkntfs -F -q -Q -s 512 -c 4096 -L Bench "$image.new" >/dev/null 2>&1
  mkdir -p "$mount"
  ntfs-3g -o big_writes "$image.new" "$mount"
  (cd "$mount" && python3 - "$count" <<'PY'
import os, sys
count = int(sys.argv[1])
for i in range(count):
    folder = f"d{i // 1000:03d}"
    if i % 1000 == 0:
        os.mkdir(folder)
    with open(f"{folder}/file{i:06d}.txt", "wb") as f:
        f.write(b"x" * (i % 700))
for i in range(0, count, 2):
    os.remove(f"d{i // 1000:03d}/file{i:06d}.txt")
PY
  )
  umount "$mount"
  mv "$image.new" "$image"
}

# best SECONDS-OF-3: the least time of three runs of a command, in seconds.
best() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
times = []
for _ in range(3):
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append(time.perf_counter() - start)
print(f"{min(times):.3f}")
PY
}

for count in 10000 100000; do make_image $count; done
declare -A ours files bytes
for count in 10000 100000; do
  image=$work/ntfs-$count.img
  out=$(DRIVE_IMAGES="e=$image" "$ROOT/scripts/sandbox" "$BUILD/x64/bench/undelete_scan_bench.exe" | tr -d '\r')
  echo "$out" | sed "s/^/  $count records: /"
  ours[$count]=$(echo "$out" | sed -n 's/^scan seconds \([0-9.]*\).*/\1/p')
  files[$count]=$(echo "$out" | sed -n 's/.*files \([0-9]*\).*/\1/p' | head -1)
  bytes[$count]=$(echo "$out" | sed -n 's/.*bytes per file \([0-9.]*\).*/\1/p')
done
image=$work/ntfs-100000.img
ntfsundelete=$(best ntfsundelete --scan --force "$image")
fls=$(best fls -f ntfs -rd "$image")
echo "host: ntfsundelete --scan ${ntfsundelete} s, fls -rd ${fls} s (best of 3); undelete under Wine ${ours[100000]} s"
python3 - "${ours[100000]}" "$ntfsundelete" "$fls" "${ours[10000]}" "${bytes[100000]}" "${files[100000]}" <<'PY'
import sys
ours, ntfsundelete, fls, small, per_file, found = (float(v) for v in sys.argv[1:])
print(f"undelete scan vs ntfsundelete --scan, 100,000 records: {ours / ntfsundelete:.2f} (limit 1)")
print(f"undelete scan vs fls -rd, 100,000 records: {ours / fls:.2f} (limit 1)")
print(f"undelete scan, 100,000 vs 10,000 records, per record: {ours / small / 10:.2f} (linear: about 1)")
print(f"undelete memory per found file, {found:.0f} files: {per_file:.0f} bytes (limit 1536)")
ok = ours < ntfsundelete and ours < fls and per_file < 1536 and ours / small / 10 < 1.5
sys.exit(0 if ok else 1)
PY
