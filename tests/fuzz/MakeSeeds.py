#!/usr/bin/env python3
"""Writes the seed files of the fuzzers of the text and sound readers into tests/fuzz/corpus.

A handful of small valid files per reader, each reaching a different part of it; rerun after changing
a seed here and commit the result. The Ogg Vorbis seeds are encoded by the system's libvorbisenc, the
library the tests encode with.
"""
import ctypes
import ctypes.util
import math
import pathlib
import struct

corpus = pathlib.Path(__file__).resolve().parent / "corpus"


def write(reader, name, data):
    folder = corpus / reader
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data.encode() if isinstance(data, str) else data)


def utf16(text, mark=b"\xff\xfe"):
    return mark + text.encode("utf-16-le")


write("desc", "font.txt", utf16(
    "# A small font.\nDefine CHARLIST ('A' 'B' 'V');\nDefine Rects ((0 0 4 6) (4 0 4 6) (8 0 4 6));\n"
    "Int 14;\nChar 'A';\nString \"glyphs.png\";\nList (1 -2 300);\nKeys CHARLIST;\n"
    "Texts ('AV' 'VA');\nEach ('x' 'y');\nLists Rects;\n"))
write("desc", "unmarked.txt", "Define Size 9;\nInt Size;\nKeys ('a' 'b');\n".encode("utf-16-le"))
write("desc", "utf8.txt", b"\xef\xbb\xbfDefine N (1 2);\r\nList N;\r\nString 'caf\xc3\xa9';\r\n")
write("desc", "big_endian.txt", b"\xfe\xff" + "Char 'Z';\nInt -7;\n".encode("utf-16-be"))

write("gametexts", "texts.txt",
      utf16("1 New game\r\n2 Options\r\n17 Level %i\r\n2 Settings\r\nx skipped\r\n"))
write("gametexts", "utf8.txt", b"\xef\xbb\xbf5 \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0\n6 \n")


def psi(sections):
    # The description block: picture slot, emission, lifetimes, direction, spread, relative flag and padding,
    # then the motion, size and spin ranges and the colours.
    block = (struct.pack("<ii5f", 0x7E7E7E7E, 40, 2.0, 0.5, 1.5, 0.0, 0.7) + bytes([1, 0, 0, 0]) +
             struct.pack("<14f", 1, 3, 0.1, 0.2, 0, 1, -1, 1, 1, 0.5, 0.2, 0, 3.1, 0.1) +
             struct.pack("<10f", 1, 1, 1, 1, 1, 0.5, 0, 0, 0.1, 0.2))
    assert len(block) == 128
    return block + sections


def points(*pairs):
    return struct.pack("<i", len(pairs)) + b"".join(struct.pack("<ii", x, y) for x, y in pairs)


write("psi", "plain.psi", psi(b""))
write("psi", "sections.psi", psi(
    bytes([0, 1]) + bytes([1]) + struct.pack("<ff", 320, 240) + bytes([2]) + struct.pack("<i", 4) + b"fire" +
    bytes([3]) + points((0, 0), (100, 0), (50, 80)) + bytes([4]) + points((1, 2), (3, 4)) +
    bytes([5]) + struct.pack("<ii", 7, 1) + bytes([9])))
write("psi", "cut_short.psi", psi(bytes([3]) + points((0, 0), (100, 0), (50, 80))[:-6]))

write("anm", "triangle.anm", "1\n12.5\n9 9 9 9 9 0.25\n9 9 9 9 9 0.75\n1\n0 0\n1 0\n0 1\n"
      "0.1 0.2\n0.3 0.4\n0.5 0.6\n0.7 0.8\n0.9 1.0\n1.1 1.2\n")
write("anm", "crlf.anm", "\r\n0\r\n\r\n\t15\r\n\n0 0 0 0 0 0.5\r\n2\r\n"
      "0 0\r\n1 0\r\n0 1\r\n1 1\r\n0 1\r\n1 0\r\n"
      "512 384\r\n0 0\r\n1024 0\r\n0 768\r\n1024 768\r\n0 768\r\n")


def riff(chunks):
    body = b"WAVE" + b"".join(tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
                              for tag, data in chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt(channels, rate, bits):
    align = channels * bits // 8
    return (b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits))


write("wav", "mono16.wav",
      riff([fmt(1, 22050, 16), (b"data", struct.pack("<6h", 0, 1000, -1000, 32767, -32768, 5))]))
write("wav", "stereo8.wav",
      riff([fmt(2, 11025, 8), (b"LIST", b"odd"), (b"data", bytes([128, 0, 255, 64, 200]))]))
write("wav", "cached.wav", riff([fmt(1, 44100, 16),
                                 (b"dep ", struct.pack("<H", 8) + b"boom.ogg" + struct.pack("<Q", 1320000)),
                                 (b"xor ", bytes([0x5A])), (b"data", bytes(range(16)))]))
write("wav", "no_format.wav", riff([(b"data", struct.pack("<4h", 1, 2, 3, 4))]))


def au(encoding, rate, channels, samples, size=None, extra=b""):
    offset = 24 + len(extra)
    size = len(samples) if size is None else size
    header = b".snd" + struct.pack(">IIIII", offset, size, encoding, rate, channels)
    return header + extra + samples


write("au", "mulaw.au", au(1, 8000, 1, bytes([0xFF, 0x80, 0x00, 0x7F, 0x10])))
write("au", "linear_stereo.au", au(2, 22050, 2, bytes([0, 127, 128, 255, 1, 2, 3]), extra=b"note"))
write("au", "size_unknown.au", au(1, 8000, 2, bytes(range(32)), size=0xFFFFFFFF))


class OggPacket(ctypes.Structure):
    _fields_ = [("packet", ctypes.c_void_p), ("bytes", ctypes.c_long), ("b_o_s", ctypes.c_long),
                ("e_o_s", ctypes.c_long), ("granulepos", ctypes.c_int64), ("packetno", ctypes.c_int64)]


class OggPage(ctypes.Structure):
    _fields_ = [("header", ctypes.POINTER(ctypes.c_ubyte)), ("header_len", ctypes.c_long),
                ("body", ctypes.POINTER(ctypes.c_ubyte)), ("body_len", ctypes.c_long)]


def library(name):
    return ctypes.CDLL(ctypes.util.find_library(name) or f"lib{name}.so")


ogg_lib = library("ogg")
vorbis_lib = library("vorbis")
vorbisenc_lib = library("vorbisenc")
vorbisenc_lib.vorbis_encode_init_vbr.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_long, ctypes.c_float]
vorbis_lib.vorbis_analysis_buffer.restype = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))


def ogg_vorbis(channels, rate, frames, serial, quality=0.0, pages=1):
    """A sine tone (the right channel inverted) encoded as Ogg Vorbis, its sound in about `pages` pages."""
    # The library's state structures, opaque here: generously sized blocks it fills in.
    info, comment, dsp, block, stream = (ctypes.create_string_buffer(8192) for _ in range(5))
    vorbis_lib.vorbis_info_init(info)
    if vorbisenc_lib.vorbis_encode_init_vbr(info, channels, rate, quality) != 0:
        raise RuntimeError(f"libvorbisenc refuses {channels} channels at {rate} Hz")
    vorbis_lib.vorbis_comment_init(comment)
    vorbis_lib.vorbis_analysis_init(dsp, info)
    vorbis_lib.vorbis_block_init(dsp, block)
    ogg_lib.ogg_stream_init(stream, serial)
    out = bytearray()
    page = OggPage()

    def append():
        out.extend(ctypes.string_at(page.header, page.header_len))
        out.extend(ctypes.string_at(page.body, page.body_len))

    headers = [OggPacket() for _ in range(3)]
    vorbis_lib.vorbis_analysis_headerout(dsp, comment, *(ctypes.byref(h) for h in headers))
    for header in headers:
        ogg_lib.ogg_stream_packetin(stream, ctypes.byref(header))
    while ogg_lib.ogg_stream_flush(stream, ctypes.byref(page)):
        append()

    def drain():
        packet = OggPacket()
        while vorbis_lib.vorbis_analysis_blockout(dsp, block) == 1:
            vorbis_lib.vorbis_analysis(block, None)
            vorbis_lib.vorbis_bitrate_addblock(block)
            while vorbis_lib.vorbis_bitrate_flushpacket(dsp, ctypes.byref(packet)):
                ogg_lib.ogg_stream_packetin(stream, ctypes.byref(packet))
                while ogg_lib.ogg_stream_pageout(stream, ctypes.byref(page)):
                    append()

    for first in range(0, frames, -(-frames // pages)):
        count = min(-(-frames // pages), frames - first)
        buffer = vorbis_lib.vorbis_analysis_buffer(dsp, count)
        for i in range(count):
            value = 0.5 * math.sin(2 * math.pi * 440 * (first + i) / rate)
            for channel in range(channels):
                buffer[channel][i] = value if channel == 0 else -value
        vorbis_lib.vorbis_analysis_wrote(dsp, count)
        drain()
        while pages > 1 and ogg_lib.ogg_stream_flush(stream, ctypes.byref(page)):
            append()
    # Zero frames written marks the end of the stream.
    vorbis_lib.vorbis_analysis_wrote(dsp, 0)
    drain()
    while ogg_lib.ogg_stream_flush(stream, ctypes.byref(page)):
        append()
    ogg_lib.ogg_stream_clear(stream)
    vorbis_lib.vorbis_block_clear(block)
    vorbis_lib.vorbis_dsp_clear(dsp)
    vorbis_lib.vorbis_comment_clear(comment)
    vorbis_lib.vorbis_info_clear(info)
    return bytes(out)


def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = (crc << 1 ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def with_last_granule(ogg, granule):
    """The file with its last page claiming `granule` frames, its checksum made good again."""
    at = last = 0
    while at + 27 <= len(ogg):
        last = at
        segments = ogg[at + 26]
        at += 27 + segments + sum(ogg[at + 27:at + 27 + segments])
    page = bytearray(ogg[last:])
    page[6:14] = struct.pack("<q", granule)
    page[22:26] = bytes(4)
    page[22:26] = struct.pack("<I", ogg_crc(page))
    return ogg[:last] + bytes(page)


# In several pages, so that a claim on the last one is not undone by the first one's own.
mono_ogg = ogg_vorbis(1, 8000, 2000, serial=1, pages=3)
write("ogg", "mono.ogg", mono_ogg)
write("ogg", "stereo.ogg", ogg_vorbis(2, 11025, 1500, serial=2))
# Two streams one after the other, the second in other channels.
write("ogg", "chained.ogg", mono_ogg + ogg_vorbis(2, 8000, 600, serial=3))
write("ogg", "claims_2_40_frames.ogg", with_last_granule(mono_ogg, 1 << 40))
write("ogg", "claims_100_frames.ogg", with_last_granule(mono_ogg, 100))
write("ogg", "cut.ogg", mono_ogg[:len(mono_ogg) * 2 // 3])

level = ("<level board_size='medium' background='background_07' music='music/level_theme_2.ogg'"
         " next_level='data/levels/level_4.xml' start_tip='5 300 120 tip_magnet' time_between_balls='2.0'"
         " speed_multipler='1.25' bonus_count='4' snow_ball_time_min='1.5' fly_bee_spawn_time='12'>\n"
         "  <NeedBalls><a color='red' count='12'/><b color='blue' count='12'/></NeedBalls>\n"
         "  <LockedBricks><brick x='1' y='2'/><brick x='2' y='7'/></LockedBricks>\n"
         "  <BonusSlots><s name='hammer'/><s name='empty'/><s name='key'/></BonusSlots>\n"
         "  <frozen_lines first='3' second='5'/>\n</level>\n")
survival = ("<level survive='1' board_size='small' background='survival_back' time_between_balls='0.5'>\n"
            "  <NeedBalls><r color='red' count='99'/></NeedBalls>\n"
            "  <BonusSlots><s name='slowmo'/></BonusSlots>\n"
            "  <LockedBricks><b x='0' y='0'/></LockedBricks>\n"
            "  <step_01 points='100' music='music/step1.ogg' speed_multipler='1.1' time_between_balls='2.5'"
            " bonus_balls_rate='20' snow_balls_rate='30' fog_balls_rate='40' fly_bee_spawn_time='15'/>\n"
            "  <step_02 points='300' fog_time='8' need_fog_ball='1' snow_ball_count_one_time='9'/>\n"
            "</level>\n")
settings = ("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n<!-- settings -->\n"
            "<settings volume=\"80\" name=\"&lt;&amp;&gt;&quot;&apos;&#65;\">\n"
            "  <text>some <b>mixed</b> text</text>\n"
            "  <![CDATA[raw <data>]]>\n</settings>\n")
write("xml", "level.xml", level)
write("xml", "settings.xml", settings)
# The level fuzzer takes the difficulty from the first byte: 1 is normal, 0 easy, 2 hard.
write("level", "adventure.xml", "\x01" + level)
write("level", "survival_easy.xml", "\x00" + survival)
write("level", "survival.xml", "\x01" + survival)

profiles = """<?xml version="1.0" ?>
<profiles>
  <user time_to_boss="7" level="4" difficult="0">
    <medals>
      <level_12 level_scores="900" medal_0="award_level_gold" other="level_complete_flag"/>
      <level_3 medal_5="award_rich_man_bronze"/>
    </medals>
  </user>
  <user level="1" difficult="2"/>
  <hall_of_fame>
    <result scores="5000" gold="2" silver="1" bronze="0" name="66 111 98 "/>
  </hall_of_fame>
</profiles>
"""
write("profiles", "profiles.xml", profiles)
# The XML reader reads the players' store within the store's own limits as well.
write("xml", "profiles.xml", profiles)

write("profilenames", "names.txt",
      "Ann\nAnn\nBob Lee\ntwo\\nlines\n \n\u0416\u0443\u043a\r\r\n".encode("utf-16-le"))
write("profilenames", "marked.txt", utf16("Zo\u00eb\r\nZo\u00eb\r\n\U0001F600\r\n"))

write("bestresults", "results.dat", "big Ann 500 61 \nmedium Bob 300 45 \nsmall Ann%20Lee 0120 33 \n"
      "huge Cy 1 1 \nbig empty 0 0 \n".encode("utf-16-le"))
