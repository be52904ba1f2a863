"""Names for states whose hashes the presentation knows.

The presentation tells running and dribbling states apart by the hashes of their paths, "Base Layer.<name>", which
are fixed numbers. The names below were found with `find_name`: a readable stem, an underscore, and nine letters
from "a" to "o" chosen so that the path hashes to the number wanted. CRC-32 is affine in the bits of a text of
fixed length, so the letters come from a small linear system rather than a search. Run this file to find them again.
"""
import itertools
import zlib

LAYER = "Base Layer."
LETTERS = 9


def state_hash(path):
    """The animator's hash of a state path: the CRC-32 of its UTF-8 text, signed."""
    value = zlib.crc32(path.encode())
    return value - (1 << 32) if value >= 1 << 31 else value


def find_name(stem, wanted):
    """stem + "_" + nine letters from "a" to "o", whose "Base Layer." path hashes to `wanted`."""
    wanted &= 0xFFFFFFFF
    head = f"{LAYER}{stem}_".encode()
    base = bytes([0x60] * LETTERS)
    start = zlib.crc32(head + base)
    # Each of the four low bits of each letter flips a fixed set of the hash's bits.
    columns = []
    for position in range(LETTERS):
        for bit in range(4):
            flipped = bytearray(base)
            flipped[position] ^= 1 << bit
            columns.append(zlib.crc32(head + bytes(flipped)) ^ start)
    for solution in solutions(columns, wanted ^ start):
        letters = bytearray(base)
        for index in range(len(columns)):
            if solution >> index & 1:
                letters[index // 4] ^= 1 << (index % 4)
        if 0x60 not in letters:
            name = f"{stem}_{letters.decode()}"
            assert state_hash(LAYER + name) == (wanted if wanted < 1 << 31 else wanted - (1 << 32))
            return name
    raise ValueError(f"no name for {stem}")


def solutions(columns, target):
    """Every x (as bits) with XOR of the columns picked by x equal to target, by Gaussian elimination over GF(2)."""
    rows = []  # (pivot bit of the hash, combined column value, which columns make it)
    for index, column in enumerate(columns):
        made = 1 << index
        for pivot, value, combination in rows:
            if pivot is not None and column >> pivot & 1:
                column ^= value
                made ^= combination
        if column:
            pivot = column.bit_length() - 1
            rows = [(p, v ^ column, c ^ made) if p is not None and v >> pivot & 1 else (p, v, c) for p, v, c in rows]
            rows.append((pivot, column, made))
        else:
            rows.append((None, 0, made))  # a combination that changes nothing
    free = [combination for pivot, _, combination in rows if pivot is None]
    particular = 0
    for pivot, value, combination in rows:
        if pivot is not None and target >> pivot & 1:
            particular ^= combination
    check = 0
    for index in range(len(columns)):
        if particular >> index & 1:
            check ^= columns[index]
    if check != target:
        return
    for picks in itertools.product((0, 1), repeat=len(free)):
        x = particular
        for pick, combination in zip(picks, free):
            if pick:
                x ^= combination
        yield x


if __name__ == "__main__":
    from . import clips
    for stem, wanted in clips.HASHED_STEMS:
        print(find_name(stem, wanted))
