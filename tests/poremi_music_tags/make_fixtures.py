#!/usr/bin/python3
"""Makes audio files with tags by tools other than ours (lame, flac, mutagen, and tag bytes
written here by hand where no tool writes them: frames in a chosen order, CP932 in Latin-1
frames, RIFF INFO, MacBinary), then reads every file back with mutagen.

Usage: make_fixtures.py FOLDER   prints {file name: what mutagen reads} as JSON.
"""

import io
import json
import random
import struct
import subprocess
import sys
import wave
from pathlib import Path

import mutagen.flac
import mutagen.id3 as id3
import mutagen.mp3
import mutagen.wave

RATE = 44100
folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
noise = random.Random(7)


def pcm(seconds):
    """Mono 16-bit noise, so that every encoder writes real frames."""
    return noise.randbytes(int(RATE * seconds) * 2)


def lame(name, seconds, *options):
    raw = folder / (name + ".raw")
    raw.write_bytes(pcm(seconds))
    target = folder / name
    subprocess.run(["lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed", "--little-endian", "-m", "m",
                    *options, str(raw), str(target)], check=True, stderr=subprocess.DEVNULL)
    raw.unlink()
    return target


def syncsafe(size):
    return bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])


def v23_frame(frame_id, body):
    return frame_id.encode() + struct.pack(">IH", len(body), 0) + body


def utf16(text):
    return b"\x01" + text.encode("utf-16") + b"\x00\x00"


def prepend_v23(path, frames):
    body = b"".join(frames)
    path.write_bytes(b"ID3\x03\x00\x00" + syncsafe(len(body)) + body + path.read_bytes())


def id3v1(title, artist, album, year, comment, track, genre):
    def field(text, size):
        return text.encode("latin-1").ljust(size, b"\x00")[:size]
    return (b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field(comment, 28) +
            bytes([0, track, genre]))


def mp3_reading(tags, info):
    def text(frame_id):
        frame = tags.get(frame_id) if tags else None
        return str(frame.text[0]) if frame else ""
    comments = tags.getall("COMM") if tags else []
    genre = tags.get("TCON") if tags else None
    return {"title": text("TIT2"), "artist": text("TPE1"), "album": text("TALB"),
            "comment": str(comments[0].text[0]) if comments else "",
            "genre": genre.genres[0] if genre and genre.genres else "", "track": text("TRCK"),
            "length": int(info.length)}


readings = {}

# ID3v2.3 in UTF-16 with the comment frame first and an album over 255 bytes.
path = lame("v23_utf16.mp3", 3.5, "-b", "128")
long_album = "とても長いアルバムの名前" * 12
prepend_v23(path, [v23_frame("COMM", b"\x01jpn" + "".encode("utf-16") + b"\x00\x00" + "コメント".encode("utf-16")),
                   v23_frame("TIT2", utf16("タイトル①")), v23_frame("TPE1", utf16("アーティスト")),
                   v23_frame("TALB", utf16(long_album)), v23_frame("TCON", utf16("(17)")),
                   v23_frame("TRCK", utf16("3/12"))])
readings[path.name] = mp3_reading(id3.ID3(path), mutagen.mp3.MP3(path).info)

# ID3v2.4 in UTF-8, written by mutagen itself.
path = lame("v24.mp3", 2.5, "-b", "160")
tags = id3.ID3()
tags.add(id3.TIT2(encoding=3, text="Vier"))
tags.add(id3.TPE1(encoding=3, text="Bänd"))
tags.add(id3.TALB(encoding=3, text="Album 4"))
tags.add(id3.TCON(encoding=3, text="80"))
tags.add(id3.TDRC(encoding=3, text="2024"))
tags.add(id3.TRCK(encoding=3, text="1"))
tags.add(id3.COMM(encoding=3, lang="eng", desc="", text="Four"))
tags.save(path, v2_version=4)
readings[path.name] = mp3_reading(id3.ID3(path), mutagen.mp3.MP3(path).info)

# ID3v1 only, constant bit rate without an information frame, genre 200, track 5.
path = lame("v1.mp3", 3.5, "-b", "128", "-t")
path.write_bytes(path.read_bytes() + id3v1("One", "Solo", "Single", "1999", "plain", 5, 200))
readings[path.name] = mp3_reading(id3.ID3(path), mutagen.mp3.MP3(path).info)

# CP932 bytes in frames that say Latin-1, as Japanese Windows taggers wrote them.
path = lame("cp932.mp3", 2.5, "-b", "128")
prepend_v23(path, [v23_frame("TIT2", b"\x00" + "日本語の曲".encode("cp932")),
                   v23_frame("TPE1", b"\x00" + "歌手".encode("cp932")),
                   v23_frame("TALB", b"\x00" + "アルバム～".encode("cp932"))])
reading = mp3_reading(id3.ID3(path), mutagen.mp3.MP3(path).info)
for key in ("title", "artist", "album"):
    reading[key] = reading[key].encode("latin-1").decode("cp932")
readings[path.name] = reading

# Variable bit rate with a Xing header.
path = lame("vbr.mp3", 5.5, "-V", "4")
readings[path.name] = mp3_reading(None, mutagen.mp3.MP3(path).info) | {"xing": mutagen.mp3.MP3(path).info.bitrate_mode == mutagen.mp3.BitrateMode.VBR}

# WAV: a CP932 LIST INFO chunk and an "ID3 " chunk that mutagen adds.
path = folder / "info.wav"
with wave.open(str(path), "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(pcm(2.5))
info = b"INFO"
for chunk_id, text in (("INAM", "ウェーブの曲"), ("IART", "演奏者"), ("IPRD", "作品集"), ("ICMT", "録音")):
    data = text.encode("cp932") + b"\x00"
    info += chunk_id.encode() + struct.pack("<I", len(data)) + data + (b"\x00" if len(data) % 2 else b"")
riff = path.read_bytes() + b"LIST" + struct.pack("<I", len(info)) + info
path.write_bytes(riff[:4] + struct.pack("<I", len(riff) - 8) + riff[8:])
wav = mutagen.wave.WAVE(path)
wav.add_tags()
wav.tags.add(id3.TCOP(encoding=1, text="© 2024"))
wav.save()
wav = mutagen.wave.WAVE(path)
raw = path.read_bytes()
start = raw.index(b"INFO") + 4
texts = {}
while start + 8 <= len(raw) and raw[start:start + 1] == b"I":
    size = struct.unpack("<I", raw[start + 4:start + 8])[0]
    texts[raw[start:start + 4].decode()] = raw[start + 8:start + 8 + size].rstrip(b"\x00").decode("cp932")
    start += 8 + size + size % 2
readings[path.name] = {"title": texts["INAM"], "artist": texts["IART"], "album": texts["IPRD"],
                       "comment": texts["ICMT"], "copyright": str(wav.tags["TCOP"].text[0]),
                       "length": int(wav.info.length)}

# FLAC with Vorbis comments.
raw_path = folder / "flac.raw"
raw_path.write_bytes(pcm(4.5))
path = folder / "tags.flac"
subprocess.run(["flac", "--silent", "--force-raw-format", "--endian=little", "--sign=signed", "--channels=1",
                "--bps=16", "--sample-rate=44100", "-T", "TITLE=フラックの曲", "-T", "ARTIST=楽団", "-T", "ALBUM=無損失",
                "-T", "TRACKNUMBER=2", "-T", "GENRE=Jazz", "-o", str(path), str(raw_path)], check=True)
raw_path.unlink()
flac = mutagen.flac.FLAC(path)
readings[path.name] = {"title": flac["TITLE"][0], "artist": flac["ARTIST"][0], "album": flac["ALBUM"][0],
                       "genre": flac["GENRE"][0], "track": flac["TRACKNUMBER"][0], "length": int(flac.info.length)}

# The ID3v2.4 file wrapped in MacBinary: a 128-byte header, the data fork padded to 128 bytes,
# a small resource fork.
fork = (folder / "v24.mp3").read_bytes()
name = b"Vier.mp3"
header = bytearray(128)
header[1] = len(name)
header[2:2 + len(name)] = name
header[65:69] = b"MPG3"
header[69:73] = b"hook"
header[83:87] = struct.pack(">I", len(fork))
header[87:91] = struct.pack(">I", 16)
padded = fork + bytes(-len(fork) % 128)
(folder / "wrapped.mp3").write_bytes(bytes(header) + padded + bytes(16) + bytes(112))
unwrapped = io.BytesIO((folder / "wrapped.mp3").read_bytes()[128:128 + len(fork)])
readings["wrapped.mp3"] = mp3_reading(id3.ID3(fileobj=io.BytesIO(unwrapped.getvalue())),
                                      mutagen.mp3.MP3(fileobj=unwrapped).info)

json.dump(readings, sys.stdout, ensure_ascii=False)
