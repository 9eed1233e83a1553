#!/usr/bin/env python3
"""Writes the corpus of bad and edge-case object files to tests/data/fuzz/objects.

Run it again after changing it; the files are committed so that the replay
test needs no tools.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host"))
from make_hostile_files import text  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz", "objects")


def word(v):
    return struct.pack("<I", v)


def f32(v):
    return struct.pack("<f", v)


def counted(b):
    return word(len(b)) + b


GOOD = text("CFuzzSubject", "{", "\tCount=4", "\tName=hello", "\tCenter=1,2", "\tDrift=1.5,2.5", "}")
REFS = "Referenced Objects"

# A round with one brick carrying every script plug-in, action and script
# position class, beside a curved path brick with a repeated point, as the
# engine writes it. "round-every-script-class.bin" beside it is the engine's
# binary form of the same round (CBrickLayout::WriteBinary without ids),
# committed as written; make it again when the round's classes change
# (PELLORIN_WRITE_CORPUS_ROUNDS=1 test_fuzz --gtest_filter=ObjectCorpus.*).
ROUND_EVERY_SCRIPT_CLASS = """\
CBrickLayout
{
	Display Name=Every Script Class
	Author=Pellorin
	Note 1=
	Note 2=
	Note 3=
	Note 4=
	Note 5=
	Source=
	Background Type=Play
	Last Brick ID Assigned=100
	Automatic Power Ups=Array
	{
	}
	Disallow Automatic Power-Ups=1
	Disallow All Level Breakers=0
	Disallowed Power-Ups=Array
	{
	}
	Additional Chance Of Getting Conditional Extra Life=0
	Bricks=Array
	{
		Item Count=2
		Brick=CBrickNormal
		{
			Name=Everything
			Spawned by Brick Layer=0
			Brick Position=100.000000,100.000000
			Style Sheet=Play/Red
			PlugIns=CBrickPlugInSimultaneous
			{
				Simultaneous PlugIns=Array
				{
					Item Count=4
					Simultaneous PlugIn=CBrickPlugInSequence
					{
						Steps=Array
						{
							Item Count=10
							Step=CBrickPlugInMoveBetweenPoints
							{
								Point 1=CScriptPositionPointRelativeToBrickStartingPosition
								{
									Position=0.000000,0.000000
								}
								Point 2=CScriptPositionAbsolutePoint
								{
									Position=300.000000,100.000000
								}
								Time To Complete One Leg=2
								Stop=1
							}
							Step=CBrickPlugInMoveToPoint
							{
								End Point=CScriptPositionNamedObject
								{
									Position=CScriptReferenceToTarget
									{
										Name=Track
									}
								}
								Time To Complete=2
								Ease InOut=20
							}
							Step=CBrickPlugInOrbit
							{
								Center=CScriptPositionPointRelativeToBrickStartingPosition
								{
									Position=20.000000,0.000000
								}
								Seconds Per Rotation=5
								Stop=1
							}
							Step=CBrickPlugInBlendPositions
							{
								Point 1=CScriptPositionNamedObject
								{
									Position=CScriptReferenceToTarget
									{
										Name=Track
									}
								}
								Point 2=CScriptPositionAbsolutePoint
								{
									Position=10.000000,20.000000
								}
								Rotate=1
							}
							Step=CBrickPlugInMoveAlongPath
							{
								Path=CScriptReferenceToTarget
								{
									Name=Track
								}
								Time To Complete One Loop=5
								Stop=1
							}
							Step=CBrickPlugInWaitXSeconds
							{
								Time To Wait=0.5
							}
							Step=CBrickPlugInWaitForBrickToBeDestroyed
							{
								Trigger Brick=CScriptReferenceToTarget
								{
									Name=Lever
								}
							}
							Step=CBrickPlugInChangeSelfAfterDelay
							{
								Updates Until Change=30
								Change To Brick Style=Ball Accelerator
							}
							Step=CBrickPlugInDestroySelf
							{
							}
							Step=CBrickPlugInSimultaneous
							{
								Simultaneous PlugIns=Array
								{
									Item Count=2
									Simultaneous PlugIn=CBrickPlugInDestroySelfIfOffScreen
									{
									}
									Simultaneous PlugIn=CBrickPlugInDeleteSelf
									{
									}
								}
							}
						}
						When Done=Stop
					}
					Simultaneous PlugIn=CBrickPlugInTriggerActionWhenDestroyed
					{
						Action=CActionPlaySound
						{
							Sound=Score.wav
						}
					}
					Simultaneous PlugIn=CBrickPlugInTriggerActionWhenHit
					{
						Action=CActionSimultaneousActions
						{
							Action=Array
							{
								Item Count=2
								Action=CActionSequence
								{
									Action=Array
									{
										Item Count=2
										Action=CAdvanceToNextItemInSequence
										{
											Brick With Sequence=CScriptReferenceToTarget
											{
												Name=Everything
											}
										}
										Action=CActionRandomAction
										{
											Action=Array
											{
												Action=CActionPlaySound
												{
													Sound=!None.wav
												}
											}
										}
									}
									When Done=Repeat Last Action
									Next Action Index=0
								}
								Action=CActionShuffledSequence
								{
									Action=Array
									{
										Item Count=2
										Action=CActionPlaySound
										{
											Sound=!None.wav
										}
										Action=CActionPlaySound
										{
											Sound=!None.wav
										}
									}
									When Done=Repeat Sequence
									Next Action Index=0
								}
							}
						}
						Retrigger Disallow Time=0.5
					}
					Simultaneous PlugIn=CBrickPlugInTriggerActionEveryXSeconds
					{
						Time To Wait=2
						Action=CActionRandomAction
						{
							Action=Array
							{
							}
						}
						Repeat Limit=Unlimited
					}
				}
			}
		}
		Brick=CBrickPathPolygon
		{
			Name=Track
			Spawned by Brick Layer=0
			Brick Position=0.000000,0.000000
			Style Sheet=Play/Path
			m_Polygon=0, 0, 50, 0, 50, 0, 0, 40
			Curved Path=1
		}
	}
	Capture Center=318,240
	Capture Width=615
	Show Capture Rect=0
	Automatic Thumbnail=1
	Thumbnail Quality=80
	CRCOfLayoutAtTimeOfLastCatupre=0
	Compressed Thumbnail=0 bytes of binary in ASCII esc
}
""".replace("\n", "\r\n").encode("latin-1")


def layout_of(display, last_id, bricks):
    """A round as the engine writes it; each brick (class, sheet, position,
    its own lines), named by its class."""
    lines = ["CBrickLayout", "{", "\tDisplay Name=" + display, "\tAuthor=Pellorin"]
    lines += ["\tNote %d=" % i for i in range(1, 6)]
    lines += ["\tSource=", "\tBackground Type=Play", "\tLast Brick ID Assigned=%d" % last_id,
              "\tAutomatic Power Ups=Array", "\t{", "\t}", "\tDisallow Automatic Power-Ups=1",
              "\tDisallow All Level Breakers=0", "\tDisallowed Power-Ups=Array", "\t{", "\t}",
              "\tAdditional Chance Of Getting Conditional Extra Life=0", "\tBricks=Array", "\t{",
              "\t\tItem Count=%d" % len(bricks)]
    for cls, sheet, (x, y), extra in bricks:
        lines += ["\t\tBrick=" + cls, "\t\t{", "\t\t\tName=" + cls[6:], "\t\t\tSpawned by Brick Layer=0",
                  "\t\t\tBrick Position=%f,%f" % (x, y), "\t\t\tStyle Sheet=" + sheet]
        lines += ["\t\t\t" + line for line in extra]
        lines.append("\t\t}")
    lines += ["\t}", "}"]
    return text(*lines)


# A round with one brick of each ring, starfish, ball and marker class (a
# starfish hidden in a normal brick), on the corpus lists' one play sheet;
# "round-every-ring-and-ball-brick.bin" is its binary form, made and
# committed as the script round's is.
def ring_and_ball_round():
    bricks = [("CBrickNormal", ["PlugIns=CBrickPlugInSimultaneous", "{", "\tSimultaneous PlugIns=Array", "\t{",
                                "\t\tItem Count=1", "\t\tSimultaneous PlugIn=CBrickPlugInStarFish", "\t\t{",
                                "\t\t\tType=Actual Starfish", "\t\t}", "\t}", "}"]),
              ("CBrickCoin", []), ("CBrickStarfishGoal", []), ("CBrickBallDeflector", []),
              ("CBrickBallFactory", []), ("CBrickFloatingBall", []), ("CBrickSwitch", []),
              ("CBrickTeleporter", []), ("CBrickTrappedBall", ["Starting Angle=30", "Starting Speed=240"]),
              ("CBrickPositionMarker", [])]
    return layout_of("Every Ring And Ball Brick", 110, [(cls, "Play/Red", (40.0 + 50.0 * i, 100.0), extra)
                                                        for i, (cls, extra) in enumerate(bricks)])

# A round with one brick of each area, factory, mover and special class,
# each on a sheet of its class in the corpus lists (a factory holding its
# template, a change area its target); "round-every-area-and-mover-brick.bin"
# is its binary form, made and committed as the script round's is.
def area_and_mover_round():
    template = ["Generate Brick Style=Play/Red", "Generate Brick Details=CBrickPathPolygon", "{",
                "\tName=Made", "\tSpawned by Brick Layer=0", "\tBrick Position=5.000000,-7.000000",
                "\tStyle Sheet=Play/Red", "\tm_Polygon=0, 0, 20, 0, 20, 10", "}",
                "Factory Movement Left Over=0.000000,12.000000", "Number of bricks to generate=5"]
    bricks = [("CBrickChangeArea", "Change Area", ["Change To Brick Style=Play/Red"]),
              ("CBrickConcussion", "Concussion", ["Force Multiplier=2.5"]),
              ("CBrickExploder", "Exploder", []),
              ("CBrickFactory", "Factory", template),
              ("CBrickFactoryShutdown", "Factory Shutdown", []),
              ("CBrickMagnetic", "Magnet", ["Move Speed=120", "Activated=1"]),
              ("CBrickNudge", "Nudge", ["Nudge Movement Left Over=4.000000,-2.000000"]),
              ("CBrickRail", "Rail", ["Move Speed=1.5"]),
              ("CBrickPowerup", "Power Up", ["Forced Power-Ups=Array", "{", "}", "Disallowed Level Breakers=1"]),
              ("CBrickShredder", "Shredder", []),
              ("CBrickSpeedChange", "Speed Change", []),
              ("CBrickSplitN", "Splitter", [])]
    return layout_of("Every Area And Mover Brick", 120,
                     [(cls, "Play/" + sheet, (40.0 + 90.0 * (i % 6), 100.0 + 60.0 * (i // 6)), extra)
                      for i, (cls, sheet, extra) in enumerate(bricks)])


# A round whose brick's plug-ins hold one more each, levels deep: far past
# the reader's nesting limit (once a stack overflow, and memory quadratic
# in the depth for the file name it built per level).
def nested_round(levels):
    head = ["CBrickLayout", "{", "Bricks=Array", "{", "Brick=CBrickNormal", "{", "PlugIns=CBrickPlugInSimultaneous", "{"]
    level = ["Simultaneous PlugIns=Array", "{", "Simultaneous PlugIn=CBrickPlugInSimultaneous", "{"]
    return text(*(head + level * levels + ["}", "}"] * levels + ["}"] * 4))


def escaped_blob(data):
    """A blob's lines as the engine writes them: 81 bytes a line, the bytes
    that cannot stand as themselves after "!"."""
    special = {0x21: '!"', 0x7B: "!$", 0x7D: "!%", 0xFF: "!#"}
    out = []
    for start in range(0, len(data), 81):
        line = ""
        for byte in data[start:start + 81]:
            if byte <= 0x20:
                line += "!" + chr(byte + 0x26)
            else:
                line += special.get(byte, chr(byte))
        out.append(line)
    return out


def round_with_thumbnail(jpeg_name):
    """A downloaded round whose thumbnail is a picture from the JPEG corpus."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "fuzz", "jpeg", jpeg_name)
    with open(path, "rb") as f:
        jpeg = f.read()
    return text("CBrickLayout", "{", "\tDisplay Name=Huge Thumbnail",
                "\tCompressed Thumbnail=%d bytes of binary in ASCII esc" % len(jpeg), "\t{",
                *["\t\t" + line for line in escaped_blob(jpeg)], "\t}", "}")


CASES = {
    "text-good.txt": GOOD,
    "text-brace-only.txt": text("{", "Count=3", "}"),
    "text-no-close.txt": text("CFuzzSubject", "{", "Count=3"),
    "text-nested-brace.txt": text("CFuzzSubject", "{", "Count=3", "{", "}", "}"),
    "text-unknown-class.txt": text("CNoSuchClass", "{", "}"),
    "text-obsolete-block.txt": text("CFuzzSubject", "{", "Gone=1", "COld", "{", "{", "x=1", "}", "Old=2", "{",
                                    "}", "Count=1", "}"),
    "text-multiline-unclosed.txt": text("CFuzzSubject", "{", "Name=multi-line", "{", "one", "two"),
    "text-blob-huge.txt": text("CFuzzSubject", "{", "Blob=2147483647 bytes of binary in ASCII esc", "{", "ab",
                               "}", "}"),
    "text-blob-negative.txt": text("CFuzzSubject", "{", "Blob=-5 bytes", "{", "}", "}"),
    "text-blob-short.txt": text("CFuzzSubject", "{", "Blob=10 bytes", "{", "!&!", "}", "}"),
    "text-dynamic-huge.txt": text("CFuzzSubject", "{", "Dynamic Properties=99999999", "{", "Comment=x",
                                  "Nope=1", "}", "}"),
    "text-location-past-end.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0xFFFFFF00",
                                       "Object ID=0x1", "}"),
    "text-location-wrong-line.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0x0",
                                         "Object ID=0x1", "}"),
    "text-list-long.txt": text("CFuzzSubject", "{", "Referenced Object List Location=0x00000030",
                               "Object ID=0x1", "}", REFS, "{", "4000000000", "0x1", "0x" + "F" * 300, "}"),
    "text-wide-hex.txt": text("CFuzzSubject", "{", "Name=UNICODE-HEX<3A26410", "Label=UNICODE-HEX<>", "}"),
    "text-qualified.txt": text("CFuzzSubject", "{", "A::B::Count=2", "::=", "=", "Count", "}"),
    "text-utf16.txt": b"\xff\xfe" + "CFuzzSubject\r\n{\r\nName=\u263a\r\n}\r\n".encode("utf-16-le"),
    "bin-good.bin": f32(27.0) + f32(0.0) + word(1),
    "bin-version-24.bin": f32(24.0) + word(0) + f32(0.0),
    "bin-version-3.bin": f32(3.0) + f32(0.0),
    "bin-string-overlong.bin": f32(27.0) + word(0) + word(0) + word(0xFFFFFFF0),
    "bin-dynamic-huge.bin": f32(27.0) + word(0) + word(0x7FFFFFFF) + counted(b"Comment"),
    "bin-list-huge.bin": f32(27.0) + word(12) + word(1) + word(0x12345678) + word(0x40000000),
    "bin-list-past-end.bin": f32(27.0) + word(0xFFFFFFF0) + word(1) + f32(0.0),
    "empty.bin": b"",
    "round-every-script-class.txt": ROUND_EVERY_SCRIPT_CLASS,
    "round-every-ring-and-ball-brick.txt": ring_and_ball_round(),
    "round-every-area-and-mover-brick.txt": area_and_mover_round(),
    "text-nested-deep.txt": nested_round(1000),
    # Thumbnails declaring 9000 x 9000 and 5600 x 5600 pixels in a few
    # hundred bytes: refused from the header when the round's picture is made.
    "text-thumbnail-9000-square.txt": round_with_thumbnail("bad-baseline-9000-square.jpg"),
    "text-thumbnail-5600-square.txt": round_with_thumbnail("bad-progressive-grey-5600-square.jpg"),
    # Past what a text takes (64 KB), on one line and over many; a round of
    # more bricks than a round holds (5,000).
    "text-string-past-bound.txt": text("CFuzzSubject", "{", "Name=" + "y" * 70000, "}"),
    "text-multiline-past-bound.txt": text("CFuzzSubject", "{", "Name=multi-line", "{", *(["y" * 100] * 700), "}",
                                          "}"),
    "text-bricks-past-bound.txt": text("CBrickLayout", "{", "Bricks=Array", "{",
                                       *(["Brick=CBrickNormal", "{", "}"] * 5001), "}", "}"),
}


# "round-polygon-coordinate-huge.bin" is kept as found by the fuzzer:
# "round-every-area-and-mover-brick.bin" with byte 595 changed from 0x41 to
# 0x6f, so that a polygon point's 20.0 reads as 9.9e28 (once an integer
# overflow in the polygon's bounds).


def binary_round_of_bricks(count):
    """The binary round "round-every-area-and-mover-brick.bin" with its
    bricks replaced by count copies of its nudge brick: each brick's class
    is looked up by name as it is read."""
    with open(os.path.join(OUT, "round-every-area-and-mover-brick.bin"), "rb") as f:
        source = f.read()
    name = b"CBrickNudge"
    first = source.index(counted(name))
    end = source.index(counted(b"CBrickRail"))
    bricks_at = source.index(counted(b"CBrickChangeArea")) - 4  # the bricks' count
    assert struct.unpack("<I", source[bricks_at : bricks_at + 4])[0] == 12
    # After the bricks: capture centre, width, two flags, quality and layout CRC.
    return source[:bricks_at] + word(count) + source[first:end] * count + source[-22:]


# Inputs of a few hundred kilobytes or a megabyte each: written into the
# build tree when it builds (--large DIR), never kept beside the small ones.
LARGE_CASES = {
    # A round of 4,995 bricks in the binary form (400 KB).
    "round-4995-bricks.bin": binary_round_of_bricks(4995),
    # A million bricks announced over a megabyte of lines without "=".
    "text-bricks-count-unbacked.txt": text("CBrickLayout", "{", "Bricks=Array", "{", "Item Count=1000000")
    + b"no value\r\n" * 100000 + text("}", "}"),
    "text-round-list-count-unbacked.txt": text("CRoundSetUserMade", "{", "Round List=Array", "{",
                                               "Item Count=1000000") + b"no value\r\n" * 100000 + text("}", "}"),
}


def main():
    out, made = OUT, CASES
    if sys.argv[1:2] == ["--large"]:
        out, made = sys.argv[2], LARGE_CASES
    os.makedirs(out, exist_ok=True)
    for name, data in made.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
