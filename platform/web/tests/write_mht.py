#!/usr/bin/python3
"""Writes an MHT page with Python's email package, an independent MIME writer,
and beside it every part's decoded bytes and a manifest the test compares with:
    index <TAB> content type <TAB> charset <TAB> location <TAB> content id
Usage: write_mht.py OUTPUT_DIR [IMAGES [IMAGE_BYTES]]"""
import os
import random
import sys
from email import charset as cs
from email.mime.image import MIMEImage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

out = sys.argv[1]
images = int(sys.argv[2]) if len(sys.argv) > 2 else 2
image_bytes = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
os.makedirs(out, exist_ok=True)

page = MIMEMultipart("related", type="text/html", start="<page@nomra>")
parts = []

def add(part, body, location, cid=""):
    if location:
        part["Content-Location"] = location
    if cid:
        part["Content-ID"] = "<%s>" % cid
    page.attach(part)
    parts.append((part, body, location, cid))

html = ("<html><body><h1>Граниты и гнейсы</h1><p>Описание знака — ёлка ≈</p>"
        + "".join('<img src="img%d.png">' % i for i in range(images)) + "</body></html>")

# The page in cp1251, quoted-printable.
c1251 = cs.Charset("cp1251")
c1251.body_encoding = cs.QP
text = MIMEText(html.replace("≈", ""), "html", c1251)
body = html.replace("≈", "").encode("cp1251")
add(text, body, "file:///C:/lib/geology.files/Main/12.htm", "page@nomra")

# A second page in UTF-8, quoted-printable.
c8 = cs.Charset("utf-8")
c8.body_encoding = cs.QP
text8 = MIMEText(html, "html", c8)
add(text8, html.encode("utf-8"), "file:///C:/lib/geology.files/Main/note.htm")

# Images in base64, one also by Content-ID.
rng = random.Random(5)
for i in range(images):
    data = bytes(rng.randrange(256) for _ in range(image_bytes))
    img = MIMEImage(data, "png")
    add(img, data, "file:///C:/lib/geology.files/Main/img%d.png" % i, "img%d@nomra" % i if i == 0 else "")

with open(os.path.join(out, "page.mht"), "wb") as f:
    f.write(page.as_bytes())
with open(os.path.join(out, "manifest.tsv"), "w", encoding="utf-8") as m:
    for i, (part, body, location, cid) in enumerate(parts):
        with open(os.path.join(out, "%d.bin" % i), "wb") as f:
            f.write(body)
        charset = part.get_content_charset() or ""
        m.write("%d\t%s\t%s\t%s\t%s\n" % (i, part.get_content_type(), charset, location, cid))
