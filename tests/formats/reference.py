#!/usr/bin/env python3
"""Writes piece files and encrypted files the way the tests expect them, without any of our C++.

Blowfish is built here from the digits of pi, and HAVAL comes from PHP, so that a fault in our code
cannot hide behind the same fault in its judge.

  reference.py pieces SOURCE NAME PIECE_SIZE [STUB_SIZE]
      writes NAME.00001.tfs ... into the current folder
  reference.py encrypt SOURCE OUTPUT PASSWORD_HEX SALT_HEX IV_HEX VERSION PATH_HEX HINT_HEX
      writes OUTPUT; the texts are given as the bytes to store
  reference.py blowfish-cbc KEY_HEX IV_HEX INPUT OUTPUT encrypt|decrypt
"""
import struct
import subprocess
import sys


def pi_words(count):
    """The first `count` 32-bit words of the fraction of pi."""
    bits = 32 * count + 64
    one = 1 << bits

    def arctan_inverse(x):
        total, term, n, sign = 0, one // x, 1, 1
        while term:
            total += sign * (term // n)
            term //= x * x
            n += 2
            sign = -sign
        return total

    pi = 16 * arctan_inverse(5) - 4 * arctan_inverse(239)
    fraction = (pi - 3 * one) >> 64
    return [(fraction >> (32 * (count - 1 - i))) & 0xFFFFFFFF for i in range(count)]


class Blowfish:
    def __init__(self, key):
        words = pi_words(18 + 4 * 256)
        self.p = words[:18]
        self.s = [words[18 + 256 * i:18 + 256 * (i + 1)] for i in range(4)]
        for i in range(18):
            k = 0
            for j in range(4):
                k = (k << 8) | key[(4 * i + j) % len(key)]
            self.p[i] ^= k
        left = right = 0
        for i in range(0, 18, 2):
            left, right = self._encrypt(left, right)
            self.p[i], self.p[i + 1] = left, right
        for box in self.s:
            for i in range(0, 256, 2):
                left, right = self._encrypt(left, right)
                box[i], box[i + 1] = left, right

    def _f(self, x):
        s = self.s
        h = (s[0][x >> 24] + s[1][(x >> 16) & 255]) & 0xFFFFFFFF
        return ((h ^ s[2][(x >> 8) & 255]) + s[3][x & 255]) & 0xFFFFFFFF

    def _encrypt(self, left, right):
        for i in range(16):
            left ^= self.p[i]
            right ^= self._f(left)
            left, right = right, left
        left, right = right, left
        return left ^ self.p[17], right ^ self.p[16]

    def _decrypt(self, left, right):
        for i in range(17, 1, -1):
            left ^= self.p[i]
            right ^= self._f(left)
            left, right = right, left
        left, right = right, left
        return left ^ self.p[0], right ^ self.p[1]

    def block(self, data, decrypt=False):
        left, right = struct.unpack(">II", data)
        left, right = (self._decrypt if decrypt else self._encrypt)(left, right)
        return struct.pack(">II", left, right)


def xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


def cbc(cipher, iv, data, decrypt):
    """CBC over whole blocks; a short last block is XORed with the encrypted chaining value."""
    out, chain = bytearray(), iv
    whole = len(data) - len(data) % 8
    for at in range(0, whole, 8):
        block = data[at:at + 8]
        if decrypt:
            out += xor(cipher.block(block, True), chain)
            chain = block
        else:
            chain = cipher.block(xor(block, chain))
            out += chain
    if whole < len(data):
        out += xor(data[whole:], cipher.block(chain))
    return bytes(out)


def haval(data):
    php = "echo hash('haval256,5', stream_get_contents(STDIN), true);"
    return subprocess.run(["php", "-r", php], input=data, capture_output=True, check=True).stdout


def check_value(password):
    h = 0
    for b in password:
        h = ((h << 2 | h >> 30) & 0xFFFFFFFF) ^ b
    return h


def field(text, size):
    text = text[:size - 1]
    return bytes(b ^ 8 for b in text + bytes(size - len(text)))


def encrypt(source, output, password, salt, iv, version, path, hint):
    plain = open(source, "rb").read()
    header = (field(b"TFE", 6) + field(struct.pack("<i", version), 4) + field(path, 512) + field(hint, 256) +
              field(str(check_value(password)).encode(), 256))
    key = haval(salt + password)
    open(output, "wb").write(header + salt + iv + cbc(Blowfish(key), iv, plain, False))


def pieces(source, name, piece_size, stub_size=None):
    data = open(source, "rb").read()
    payload = piece_size - 26
    total = len(data) + (stub_size + 8 if stub_size is not None else 0)
    count = -(-total // payload)
    at = 0
    for number in range(1, count + 1):
        take = payload - (stub_size + 8 if stub_size is not None and number == 1 else 0)
        header = b"TFS\0\0\0" + struct.pack("<iiq", count, number, len(data)) + b"1.0\0"
        open("%s.%.5d.tfs" % (name, number), "wb").write(header + data[at:at + take])
        at += take


def main(args):
    # Known answers first, so that a broken pi or key schedule fails here rather than as a puzzle later.
    assert Blowfish(bytes(8)).block(bytes(8)).hex() == "4ef997456198dd78"
    assert Blowfish(bytes.fromhex("0123456789abcdef")).block(bytes.fromhex("1111111111111111")).hex() == \
        "61f9c3802281b096"
    if args[0] == "pieces":
        pieces(args[1], args[2], int(args[3]), int(args[4]) if len(args) > 4 else None)
    elif args[0] == "encrypt":
        password, salt, iv, path, hint = (bytes.fromhex(a) for a in (args[3], args[4], args[5], args[7], args[8]))
        encrypt(args[1], args[2], password, salt, iv, int(args[6]), path, hint)
    elif args[0] == "blowfish-cbc":
        key, iv = bytes.fromhex(args[1]), bytes.fromhex(args[2])
        data = open(args[3], "rb").read()
        open(args[4], "wb").write(cbc(Blowfish(key), iv, data, args[5] == "decrypt"))
    elif args[0] == "pi":
        print(",\n".join("0x%08X" % w for w in pi_words(int(args[1]))))
    else:
        sys.exit("unknown command " + args[0])


if __name__ == "__main__":
    main(sys.argv[1:])
