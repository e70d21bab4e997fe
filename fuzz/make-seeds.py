#!/usr/bin/env python3
"""Writes the small hand-made BMP and PNG seeds in fuzz/seeds: one of each pixel layout the decoders know."""
import pathlib
import struct
import zlib

W, H = 5, 3  # odd width, so BMP rows need padding and packed PNG rows end mid-byte
OUT = pathlib.Path(__file__).resolve().parent / "seeds"


def rgba(x, y):
    return (x * 60 % 256, y * 110 % 256, (x * 37 + y * 71) % 256, (x * 50 + y * 90 + 15) % 256)


# PNG ---------------------------------------------------------------------------------------------

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def samples(colour, depth, x, y):
    r, g, b, a = rgba(x, y)
    grey = (r + g + b) // 3
    top = (1 << depth) - 1
    scale = lambda v: (v * top + 127) // 255  # noqa: E731
    return {0: [scale(grey)], 2: [scale(r), scale(g), scale(b)], 3: [(x + y * W) % (1 << depth)],
            4: [scale(grey), scale(a)], 6: [scale(r), scale(g), scale(b), scale(a)]}[colour]


def pack_row(values, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    if depth == 8:
        return bytes(values)
    out, bits, acc = bytearray(), 0, 0
    for v in values:
        acc, bits = (acc << depth) | v, bits + depth
        if bits == 8:
            out.append(acc)
            bits, acc = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def filtered(row, prev, kind, bpp):
    """The row under PNG filter `kind` (0..4), given the previous raw row."""
    out = bytearray()
    for i, v in enumerate(row):
        left = row[i - bpp] if i >= bpp else 0
        up = prev[i] if prev else 0
        corner = prev[i - bpp] if prev and i >= bpp else 0
        if kind == 1:
            v -= left
        elif kind == 2:
            v -= up
        elif kind == 3:
            v -= (left + up) // 2
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            v -= left if pa <= pb and pa <= pc else up if pb <= pc else corner
        out.append(v & 0xFF)
    return bytes([kind]) + bytes(out)


def image_data(colour, depth, pixels, interlace):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bpp = max(1, channels * depth // 8)
    passes = [(0, 0, 1, 1)] if not interlace else [
        (0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = bytearray()
    for x0, y0, dx, dy in passes:
        prev = None
        for n, y in enumerate(range(y0, H, dy)):
            xs = range(x0, W, dx)
            if not xs:
                continue
            row = pack_row([s for x in xs for s in pixels(x, y)], depth)
            raw += filtered(row, prev, (n + y0) % 5, bpp)
            prev = row
    return raw


def png(colour, depth, interlace=0, extra_before=(), trns=None, split=False):
    pixels = lambda x, y: samples(colour, depth, x, y)  # noqa: E731
    data = zlib.compress(image_data(colour, depth, pixels, interlace), 9)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, colour, 0, 0, interlace))
    for kind, body in extra_before:
        out += chunk(kind, body)
    if colour == 3:
        entries = min(1 << depth, W * H)
        out += chunk(b"PLTE", b"".join(bytes(rgba(i % W, i // W)[:3]) for i in range(entries)))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    parts = [data[: len(data) // 2], data[len(data) // 2:]] if split else [data]
    for part in parts:
        out += chunk(b"IDAT", part)
    return out + chunk(b"IEND", b"")


def pngs():
    yield "png-grey1", png(0, 1)
    yield "png-grey2", png(0, 2)
    yield "png-grey4", png(0, 4)
    yield "png-grey8-key", png(0, 8, trns=struct.pack(">H", 60))
    yield "png-grey16-key", png(0, 16, trns=struct.pack(">H", 60 * 257))
    yield "png-greyalpha8", png(4, 8)
    yield "png-greyalpha16", png(4, 16)
    yield "png-rgb8-key", png(2, 8, trns=struct.pack(">HHH", 0, 110, 71))
    yield "png-rgb16", png(2, 16)
    yield "png-rgba8-interlaced", png(6, 8, interlace=1)
    yield "png-rgba16", png(6, 16)
    yield "png-palette1", png(3, 1)
    yield "png-palette2-interlaced", png(3, 2, interlace=1)
    yield "png-palette4-alpha", png(3, 4, trns=bytes([0, 128, 255, 7]))
    yield "png-palette8-alpha", png(3, 8, trns=bytes(range(0, 256, 20)))
    side = ((b"gAMA", struct.pack(">I", 45455)), (b"sRGB", b"\0"), (b"pHYs", struct.pack(">IIB", 2835, 2835, 1)),
            (b"iCCP", b"p\0\0" + zlib.compress(b"not a profile")), (b"tEXt", b"Title\0cimerpar"),
            (b"zTXt", b"Note\0\0" + zlib.compress(b"x" * 64)), (b"prVt", b"private"))
    yield "png-rgba8-side-chunks", png(6, 8, extra_before=side, split=True)


# BMP ---------------------------------------------------------------------------------------------

def bmp(bits, header_size=40, top_down=False, compression=0, masks=None, palette_size=0, rows=None):
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b, _ in (rgba(i % W, i // W) for i in range(palette_size)))
    if header_size == 12:
        palette = b"".join(p[:3] for p in (palette[i:i + 4] for i in range(0, len(palette), 4)))
    pixels = rows if rows is not None else bmp_rows(bits, top_down, masks)
    if header_size == 12:
        header = struct.pack("<IHHHH", 12, W, H, 1, bits)
    else:
        header = struct.pack("<IiiHHIIiiII", header_size, W, -H if top_down else H, 1, bits, compression,
                             len(pixels), 2835, 2835, palette_size, 0)
        header += b"".join(struct.pack("<I", m) for m in masks or ())
        if header_size >= 108:
            header = header.ljust(56, b"\0") + b"sRGB"[::-1]
        # Short OS/2 headers lose their later fields; masks that a header has no room for follow it.
        keep = max(header_size, 40 + 4 * len(masks)) if masks else header_size
        header = header[:keep].ljust(keep, b"\0")
    offset = 14 + len(header) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + palette + pixels


DEFAULT_MASKS = {16: (0x7C00, 0x03E0, 0x001F), 24: (0xFF0000, 0xFF00, 0xFF), 32: (0xFF0000, 0xFF00, 0xFF, 0xFF000000)}


def packed(masks, sample):
    """A pixel holding the 8-bit r, g, b, a of `sample` in the channels the masks give, cut or widened."""
    value = 0
    for mask, v in zip(masks, sample):
        if mask:
            shift, width = (mask & -mask).bit_length() - 1, bin(mask).count("1")
            value |= (v >> (8 - width) if width <= 8 else v << (width - 8) | v >> (16 - width)) << shift
    return value


def bmp_rows(bits, top_down, masks):
    out = b""
    for r in range(H):
        y = r if top_down else H - 1 - r
        if bits >= 16:
            row = b"".join(packed(masks or DEFAULT_MASKS[bits], rgba(x, y)).to_bytes(bits // 8, "little")
                           for x in range(W))
        else:
            row = pack_row([(x + y * W) % (1 << bits) for x in range(W)], bits)
        out += row + bytes(-len(row) % 4)
    return out


def bmps():
    yield "bmp-rgb24", bmp(24)
    yield "bmp-rgb24-top-down", bmp(24, top_down=True)
    yield "bmp-core-rgb24", bmp(24, header_size=12)
    yield "bmp-core-palette8", bmp(8, header_size=12, palette_size=15)
    yield "bmp-os2-rgb24", bmp(24, header_size=16)
    yield "bmp-os2-palette8", bmp(8, header_size=64, palette_size=15)
    yield "bmp-palette1", bmp(1, palette_size=2)
    yield "bmp-palette2", bmp(2, palette_size=4)
    yield "bmp-palette4", bmp(4, palette_size=15)
    yield "bmp-palette8", bmp(8, palette_size=15)
    yield "bmp-palette8-short", bmp(8, palette_size=7)
    yield "bmp-rgb555", bmp(16)
    yield "bmp-rgb565-bitfields", bmp(16, compression=3, masks=(0xF800, 0x07E0, 0x001F))
    yield "bmp-v3-argb4444", bmp(16, header_size=56, compression=3, masks=(0x0F00, 0x00F0, 0x000F, 0xF000))
    yield "bmp-argb32", bmp(32)
    yield "bmp-bitfields-rgbx32", bmp(32, compression=3, masks=(0xFF000000, 0x00FF0000, 0x0000FF00))
    yield "bmp-alphabitfields-rgba32", bmp(32, compression=6, masks=(0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF))
    yield "bmp-v4-top-down-bgra32", bmp(32, header_size=108, top_down=True, compression=3,
                                        masks=(0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF))
    yield "bmp-v5-argb32", bmp(32, header_size=124, compression=3,
                               masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000))
    yield "bmp-v5-rgb10a2", bmp(32, header_size=124, compression=3,
                                masks=(0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000))
    # Runs, literals, a row end, a jump and the picture end, each row of five pixels.
    rle8 = bytes([5, 1, 0, 0, 0, 3, 2, 3, 4, 0, 2, 1, 0, 0, 0, 2, 1, 0, 4, 6, 0, 1])
    yield "bmp-rle8", bmp(8, compression=1, palette_size=15, rows=rle8)
    # A run, a jump up a row, a run off the row's end, and the end mark with a row still to come.
    yield "bmp-rle8-early-end", bmp(8, compression=1, palette_size=15, rows=bytes([3, 1, 0, 2, 1, 1, 9, 4, 0, 1]))
    rle4 = bytes([5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 2, 1, 0, 4, 0x89, 0, 1])
    yield "bmp-rle4", bmp(4, compression=2, palette_size=15, rows=rle4)


def main():
    OUT.mkdir(exist_ok=True)
    for name, data in [*pngs(), *bmps()]:
        (OUT / (name + (".png" if name.startswith("png") else ".bmp"))).write_bytes(data)


if __name__ == "__main__":
    main()
