#!/usr/bin/python3
"""What people write today for printed colours: Pillow's ImageCms (LittleCMS)
with a print profile. Reads lines of C M Y K percentages (blanks, tabs or
commas between) and prints one code a line, like huebox-convert --print.
Usage: pillow_print.py PROFILE.icc < lines"""
import re
import sys

from PIL import Image, ImageCms

profile = ImageCms.getOpenProfile(sys.argv[1])
srgb = ImageCms.createProfile("sRGB")
transform = ImageCms.buildTransform(
    profile, srgb, "CMYK", "RGB", renderingIntent=ImageCms.Intent.RELATIVE_COLORIMETRIC)
separators = re.compile(r"[ \t,]+")
inks = bytearray()
count = 0
for line in sys.stdin:
    # Pillow's CMYK is 0..255 per ink.
    inks += bytes(round(int(v) * 2.55) for v in separators.split(line.strip()))
    count += 1
image = Image.frombytes("CMYK", (count, 1), bytes(inks))
rgb = ImageCms.applyTransform(image, transform).tobytes()
sys.stdout.write("".join("#%02x%02x%02x\n" % tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)))
