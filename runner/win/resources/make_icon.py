#!/usr/bin/env python3
"""Makes the executable's icon from the logo: one 48x48, 32-bit image stored as PNG inside
an .ico file. Reads 8-bit RGB or RGBA PNG files without interlacing; nothing beyond the
standard library."""
import struct
import sys
import zlib

SIZE = 48


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG file')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f'{path}: only 8-bit RGB or RGBA without interlacing is read')
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    pixels = [[tuple(row[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
               for x in range(width)] for row in rows]
    return width, height, pixels


def scale(width, height, pixels):
    """Box filter with alpha weighting, so transparent edges do not darken."""
    out = []
    for ty in range(SIZE):
        y0, y1 = ty * height // SIZE, max((ty + 1) * height // SIZE, ty * height // SIZE + 1)
        row = []
        for tx in range(SIZE):
            x0, x1 = tx * width // SIZE, max((tx + 1) * width // SIZE, tx * width // SIZE + 1)
            r = g = b = a = count = 0
            for y in range(y0, y1):
                for x in range(x0, x1):
                    pr, pg, pb, pa = pixels[y][x]
                    r += pr * pa
                    g += pg * pa
                    b += pb * pa
                    a += pa
                    count += 1
            row.append((r // a, g // a, b // a, a // count) if a else (0, 0, 0, 0))
        out.append(row)
    return out


def write_png(pixels):
    raw = b''.join(b'\x00' + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 3:
        raise SystemExit('usage: make_icon.py LOGO.png OUT.ico')
    png = write_png(scale(*read_png(sys.argv[1])))
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(png), 6 + 16)
    with open(sys.argv[2], 'wb') as out:
        out.write(header + entry + png)


if __name__ == '__main__':
    main()
