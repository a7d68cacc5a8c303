#!/usr/bin/env python3
# Run from the project root: python3 tools/icon/make_icon.py
# Draws the application icon (a teal rounded square with three rising white bars) and writes a
# PNG and an ICO holding PNG images at several sizes.
import struct, zlib

def render(n):
    ss = 4  # supersampling
    px = []
    teal = (0x1D, 0x7A, 0x8C)
    white = (255, 255, 255)
    r = 0.22 * n
    bars = [(0.22, 0.58, 0.78), (0.42, 0.42, 0.78), (0.62, 0.26, 0.78)]  # x0, top, bottom (fractions)
    bw = 0.16
    for y in range(n):
        row = []
        for x in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    fx = (x + (sx + 0.5) / ss)
                    fy = (y + (sy + 0.5) / ss)
                    # rounded square
                    cx = min(max(fx, r), n - r)
                    cy = min(max(fy, r), n - r)
                    inside = (fx - cx) ** 2 + (fy - cy) ** 2 <= r * r
                    if not inside:
                        continue
                    col = teal
                    u, v = fx / n, fy / n
                    for (x0, top, bottom) in bars:
                        if x0 <= u <= x0 + bw and top <= v <= bottom:
                            col = white
                    acc[0] += col[0]; acc[1] += col[1]; acc[2] += col[2]; acc[3] += 255
            k = ss * ss
            a = acc[3] / k
            if a > 0:
                row.append((round(acc[0] / (acc[3] / 255)), round(acc[1] / (acc[3] / 255)), round(acc[2] / (acc[3] / 255)), round(a)))
            else:
                row.append((0, 0, 0, 0))
        px.append(row)
    return px

def png(n):
    px = render(n)
    raw = b''.join(b'\x00' + b''.join(struct.pack('BBBB', *p) for p in row) for row in px)
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

sizes = [16, 24, 32, 48, 64, 128, 256]
images = [png(s) for s in sizes]
open('src/ui/resources/brevink.png', 'wb').write(images[-1])
header = struct.pack('<HHH', 0, 1, len(sizes))
offset = 6 + 16 * len(sizes)
entries = b''
for s, data in zip(sizes, images):
    entries += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
open('src/app/brevink.ico', 'wb').write(header + entries + b''.join(images))
