# SPDX-License-Identifier: MIT
"""Progressive JPEG files in the two forms the program ships.

Formula pictures: plain JFIF 1.01 at 96 dpi with 2x2 chroma subsampling.
Window backgrounds: full-resolution chroma, with Exif, an image-resource
block (IPTC record and resolution), an XMP packet and an sRGB profile.
"""
import io
import struct

from PIL import Image

from .srgb_profile import srgb_icc_profile

SOFTWARE = "Orvandel picture generator"
QUALITY = 94


def save_formula_picture(path, rgb):
    image = Image.fromarray(rgb, "RGB")
    # Pillow writes the JFIF 1.01 header; dpi fills its density fields.
    image.save(path, "JPEG", quality=QUALITY, progressive=True, optimize=True,
               subsampling=2, dpi=(96, 96))


def save_background_picture(path, rgb, title, description):
    """`title` names the page in its own words; `description` is its ASCII label for Exif."""
    image = Image.fromarray(rgb, "RGB")
    height, width = rgb.shape[:2]
    encoded = io.BytesIO()
    image.save(encoded, "JPEG", quality=QUALITY, progressive=True, optimize=True,
               subsampling=0, dpi=(72, 72), icc_profile=srgb_icc_profile(),
               exif=_exif(width, height, description))
    data = _insert_after_app1(encoded.getvalue(),
                              _segment(0xE1, _xmp(title)) + _segment(0xED, _image_resources(title)))
    with open(path, "wb") as out:
        out.write(data)


def _exif(width, height, description):
    exif = Image.Exif()
    exif[0x010E] = description  # ImageDescription (ASCII only)
    exif[0x0131] = SOFTWARE  # Software
    exif[0x0128] = 2  # ResolutionUnit: inch
    exif[0x011A] = 72.0  # XResolution
    exif[0x011B] = 72.0  # YResolution
    exif[0x8769] = {0xA001: 1, 0xA002: width, 0xA003: height}  # ColorSpace sRGB, pixel size
    return exif.tobytes()


def _xmp(title):
    packet = f"""<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:dc="http://purl.org/dc/elements/1.1/"
    xmp:CreatorTool="{SOFTWARE}">
   <dc:format>image/jpeg</dc:format>
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">{title}</rdf:li></rdf:Alt></dc:title>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>"""
    return b"http://ns.adobe.com/xap/1.0/\x00" + packet.encode("utf-8")


def _image_resources(title):
    """An image-resource block: the IPTC record (0x0404) and resolution info (0x03ED)."""
    def iptc(dataset, value):
        return struct.pack(">BBBH", 0x1C, 2, dataset, len(value)) + value

    envelope = struct.pack(">BBBH", 0x1C, 1, 90, 3) + b"\x1b%G"  # texts are UTF-8
    record = envelope + (iptc(0, b"\x00\x04")  # record version 4
              + iptc(65, SOFTWARE.encode())  # originating program
              + iptc(120, title.encode("utf-8")))  # caption
    # 72 dpi as 16.16 fixed point, unit inch, width and height unit inch.
    resolution = struct.pack(">IHHIHH", 72 << 16, 1, 1, 72 << 16, 1, 1)
    return b"Photoshop 3.0\x00" + _resource(0x0404, record) + _resource(0x03ED, resolution)


def _resource(resource_id, payload):
    padded = payload + (b"\x00" if len(payload) % 2 else b"")
    return b"8BIM" + struct.pack(">H", resource_id) + b"\x00\x00" + struct.pack(">I", len(payload)) + padded


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _insert_after_app1(jpeg, extra):
    """Puts the extra segments after the leading APPn segments (JFIF, Exif, ICC)."""
    pos = 2
    while jpeg[pos] == 0xFF and 0xE0 <= jpeg[pos + 1] <= 0xEF:
        length = struct.unpack(">H", jpeg[pos + 2:pos + 4])[0]
        marker = jpeg[pos + 1]
        if marker == 0xE2:  # keep the profile after the metadata, as editors do
            break
        pos += 2 + length
    return jpeg[:pos] + extra + jpeg[pos:]
