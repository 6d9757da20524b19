# SPDX-License-Identifier: MIT
"""An sRGB IEC 61966-2.1 colour profile built with LittleCMS."""
import ctypes
import struct

_SIG_DESCRIPTION = 0x64657363  # 'desc'
_SIG_COPYRIGHT = 0x63707274  # 'cprt'
_SIG_DEVICE_MAKER = 0x646D6E64  # 'dmnd'
_SIG_DEVICE_MODEL = 0x646D6464  # 'dmdd'


def srgb_icc_profile():
    lcms = ctypes.CDLL("liblcms2.so.2")
    lcms.cmsCreate_sRGBProfile.restype = ctypes.c_void_p
    lcms.cmsMLUalloc.restype = ctypes.c_void_p
    lcms.cmsMLUalloc.argtypes = [ctypes.c_void_p, ctypes.c_uint]
    lcms.cmsMLUsetASCII.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]
    lcms.cmsWriteTag.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
    lcms.cmsSetProfileVersion.argtypes = [ctypes.c_void_p, ctypes.c_double]
    lcms.cmsSaveProfileToMem.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint)]
    lcms.cmsMLUfree.argtypes = [ctypes.c_void_p]
    lcms.cmsCloseProfile.argtypes = [ctypes.c_void_p]

    profile = lcms.cmsCreate_sRGBProfile()
    # Version 2 profiles are the ones every JPEG reader understands.
    lcms.cmsSetProfileVersion(profile, 2.1)
    for signature, text in ((_SIG_DESCRIPTION, b"sRGB IEC61966-2.1"),
                            (_SIG_COPYRIGHT, b"No copyright, use freely")):
        mlu = lcms.cmsMLUalloc(None, 1)
        lcms.cmsMLUsetASCII(mlu, b"en", b"US", text)
        lcms.cmsWriteTag(profile, signature, mlu)
        lcms.cmsMLUfree(mlu)
    for signature in (_SIG_DEVICE_MAKER, _SIG_DEVICE_MODEL):
        lcms.cmsWriteTag(profile, signature, None)

    size = ctypes.c_uint(0)
    lcms.cmsSaveProfileToMem(profile, None, ctypes.byref(size))
    buffer = ctypes.create_string_buffer(size.value)
    lcms.cmsSaveProfileToMem(profile, buffer, ctypes.byref(size))
    lcms.cmsCloseProfile(profile)
    data = bytearray(buffer.raw[: size.value])
    # A fixed creation date and no primary platform, so a redraw gives the same bytes.
    data[24:36] = struct.pack(">6H", 2024, 1, 1, 0, 0, 0)
    data[40:44] = bytes(4)
    return bytes(data)
