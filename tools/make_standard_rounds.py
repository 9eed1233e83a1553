#!/usr/bin/env python3
"""Writes the standard round set's round files, the set and the main menu's
backdrop round into data/Resources, in the level editor's text form.

    python3 tools/make_standard_rounds.py [DATA_FOLDER]

DATA_FOLDER defaults to data/ beside this tool. The rounds are written on
the editor's 39.5 x 22 grid (a brick's "Brick Position" is its centre less
(34, 23)); the data generator's "round" lines lay each one out through the
play driver and capture its thumbnail with the engine's own code, so the
files written here carry none. Each brick kind of the engine is introduced
in a round of its own (the round's name and "Note 1" say which) before it
is mixed with others; every round holds at least five rings (the editor's
ring check) and, past the first, power-up bricks.
"""
import os
import sys

SET_NAME = "Pellorin Umbervaults Standard"
FIRST_ID = 101


def col(c):
    """The x of the brick position of grid column c (0 to 14, halves allowed)."""
    return -3.25 + 39.5 * c


def row(r):
    """The y of the brick position of grid row r (row 0 at y 64; -2 is the topmost)."""
    return 64.0 + 22.0 * r


class Round:
    def __init__(self, file, name, background, note, disallowed=(), no_breakers=False, extra_life=0):
        self.file = file
        self.name = name
        self.background = background
        self.note = note
        self.disallowed = list(disallowed)
        self.no_breakers = no_breakers
        self.extra_life = extra_life
        self.bricks = []
        self.next_id = FIRST_ID

    def brick(self, cls, sheet, x, y, name=None, lines=(), layer=False):
        if name is None:
            name = "Brick#%d" % self.next_id
        self.next_id += 1
        self.bricks.append((cls, sheet, x, y, name, list(lines), layer))
        return name

    def at(self, cls, sheet, c, r, **kw):
        return self.brick(cls, sheet, col(c), row(r), **kw)

    def normal(self, sheet, c, r, **kw):
        return self.at("CBrickNormal", "Play/" + sheet, c, r, **kw)

    def wall(self, sheets, rows, cols=range(15), layer=False):
        """Rows of normal bricks; sheets cycles per row."""
        for i, r in enumerate(rows):
            for c in cols:
                self.normal(sheets[i % len(sheets)], c, r, layer=layer)

    def powerup(self, c, r):
        return self.at("CBrickPowerup", "Play/PowerUpYellow", c, r)

    def laid_by_layer(self):
        """Every brick but the rings is laid out by the brick layer."""
        self.bricks = [(cls, sheet, x, y, name, lines, layer or cls != "CBrickCoin")
                       for (cls, sheet, x, y, name, lines, layer) in self.bricks]

    def rings(self, points):
        for (x, y) in points:
            self.brick("CBrickCoin", "Play/Coin", x, y, layer=False)

    def ring_arc(self, cx, cy, count=5, spread=24.0):
        """count rings in a row centred on the point (positions, not centres)."""
        first = cx - spread * (count - 1) / 2.0
        self.rings([(first + spread * i, cy) for i in range(count)])

    def text(self):
        out = ["CBrickLayout", "{"]
        out.append("\tDisplay Name=%s" % self.name)
        out.append("\tAuthor=Pellorin")
        out.append("\tNote 1=%s" % self.note)
        for n in range(2, 6):
            out.append("\tNote %d=" % n)
        out.append("\tSource=")
        out.append("\tBackground Type=%s" % self.background)
        out.append("\tLast Brick ID Assigned=%d" % (self.next_id - 1))
        out.append("\tAutomatic Power Ups=Array")
        out.append("\t{")
        out.append("\t}")
        out.append("\tDisallow Automatic Power-Ups=1")
        out.append("\tDisallow All Level Breakers=%d" % (1 if self.no_breakers else 0))
        out.append("\tDisallowed Power-Ups=Array")
        out.append("\t{")
        if self.disallowed:
            out.append("\t\tItem Count=%d" % len(self.disallowed))
            for p in self.disallowed:
                out.append("\t\tDisallowed=%s" % p)
        out.append("\t}")
        out.append("\tAdditional Chance Of Getting Conditional Extra Life=%d" % self.extra_life)
        out.append("\tBricks=Array")
        out.append("\t{")
        out.append("\t\tItem Count=%d" % len(self.bricks))
        for (cls, sheet, x, y, name, lines, layer) in self.bricks:
            out.append("\t\tBrick=%s" % cls)
            out.append("\t\t{")
            out.append("\t\t\tName=%s" % name)
            out.append("\t\t\tSpawned by Brick Layer=%d" % (1 if layer else 0))
            out.append("\t\t\tBrick Position=%.6f,%.6f" % (x, y))
            out.append("\t\t\tStyle Sheet=%s" % sheet)
            for line in lines:
                out.append("\t\t\t" + line)
            out.append("\t\t}")
        out.append("\t}")
        out.append("\tCapture Center=318,240")
        out.append("\tCapture Width=615")
        out.append("\tShow Capture Rect=0")
        out.append("\tAutomatic Thumbnail=1")
        out.append("\tThumbnail Quality=80")
        out.append("\tCRCOfLayoutAtTimeOfLastCatupre=0")
        out.append("\tCompressed Thumbnail=0 bytes of binary in ASCII esc")
        out.append("}")
        return "\n".join(out) + "\n"


def plugins(*blocks):
    """A brick's "PlugIns" lines: each block a list of lines of one simultaneous plug-in."""
    lines = ["PlugIns=CBrickPlugInSimultaneous", "{", "\tSimultaneous PlugIns=Array", "\t{",
             "\t\tItem Count=%d" % len(blocks)]
    for block in blocks:
        lines.append("\t\tSimultaneous PlugIn=" + block[0])
        lines.extend("\t\t" + line for line in block[1:])
    lines += ["\t}", "}"]
    return lines


def relative(x, y):
    return ["CScriptPositionPointRelativeToBrickStartingPosition", "{",
            "\tPosition=%.6f,%.6f" % (x, y), "}"]


def move_between(dx, dy, seconds):
    p1 = relative(0, 0)
    p2 = relative(dx, dy)
    return (["CBrickPlugInMoveBetweenPoints", "{", "\tPoint 1=" + p1[0]] + ["\t" + l for l in p1[1:]] +
            ["\tPoint 2=" + p2[0]] + ["\t" + l for l in p2[1:]] +
            ["\tTime To Complete One Leg=%g" % seconds, "}"])


def orbit(dx, dy, seconds):
    c = relative(dx, dy)
    return (["CBrickPlugInOrbit", "{", "\tCenter=" + c[0]] + ["\t" + l for l in c[1:]] +
            ["\tSeconds Per Rotation=%g" % seconds, "}"])


def along_path(path, seconds):
    return ["CBrickPlugInMoveAlongPath", "{", "\tPath=CScriptReferenceToTarget", "\t{", "\t\tName=" + path, "\t}",
            "\tTime To Complete One Loop=%g" % seconds, "}"]


def starfish(image="Starfish1", kind="Actual Starfish"):
    return ["CBrickPlugInStarFish", "{", "\tImage=%s" % image, "\tType=%s" % kind, "}"]


def when_hit_advance(target):
    return ["CBrickPlugInTriggerActionWhenHit", "{", "\tAction=CAdvanceToNextItemInSequence", "\t{",
            "\t\tBrick With Sequence=CScriptReferenceToTarget", "\t\t{", "\t\t\tName=" + target, "\t\t}", "\t}",
            "\tRetrigger Disallow Time=0.5", "}"]


def gate_sequence(dx, dy):
    """Waits until advanced, opens by (dx, dy), waits, closes; the switch advances it."""
    def wait():
        return ["\t\tStep=CBrickPlugInWaitXSeconds", "\t\t{", "\t\t\tTime To Wait=3600", "\t\t}"]

    def move(x, y):
        end = relative(x, y)
        return (["\t\tStep=CBrickPlugInMoveToPoint", "\t\t{", "\t\t\tEnd Point=" + end[0]] +
                ["\t\t\t" + l for l in end[1:]] + ["\t\t\tTime To Complete=0.5", "\t\t\tEase InOut=20", "\t\t}"])
    return (["CBrickPlugInSequence", "{", "\tSteps=Array", "\t{", "\t\tItem Count=4"] + wait() + move(dx, dy) +
            wait() + move(0, 0) + ["\t}", "}"])


def every_seconds_sound(seconds, sound, limit):
    return ["CBrickPlugInTriggerActionEveryXSeconds", "{", "\tTime To Wait=%g" % seconds,
            "\tAction=CActionPlaySound", "\t{", "\t\tSound=%s" % sound, "\t}", "\tRepeat Limit=%d" % limit, "}"]


BAD = ["Shrink", "Fast Ball", "Small Ball", "Bomb"]
PLAY = "Play"
REEF = "Reef/Reef"
COMMON = "Common"


def standard_rounds():
    rounds = []

    def new(name, background, note, **kw):
        r = Round("Standard %02d" % (len(rounds) + 1), name, background, note, **kw)
        rounds.append(r)
        return r

    # ---- group 1: the play background; one new kind a round, bad power-ups barred at first.
    # Nothing indestructible stands below a column of bricks to clear: a ball
    # sent straight up at the lowest brick would meet it over and over.
    # The first two keep the brick layer's show: it lays their walls out
    # brick by brick. The other rounds' bricks show as soon as play begins.
    r = new("First Light", PLAY, "Normal bricks and rings")
    r.wall(["Red", "Blue"], [0, 1], layer=True)
    r.ring_arc(273.25, 200)

    r = new("Triple Wall", PLAY, "Power-up bricks", disallowed=BAD)
    r.wall(["Green", "Red", "Yellow"], [-1, 0, 1], layer=True)
    for c in (2, 7, 12):
        r.powerup(c, 3)
    r.ring_arc(273.25, 230)

    r = new("Glass Garden", PLAY, "Optional bricks: break them or leave them", disallowed=BAD)
    r.wall(["Blue", "Green"], [0, 1])
    for c in range(1, 14, 2):
        r.at("CBrickOptional", "Play/Optional", c, 3)
    for c in (4, 10):
        r.powerup(c, 4)
    r.ring_arc(273.25, 250)

    r = new("Hard Shell", PLAY, "Three-hit bricks with an armoured top", disallowed=BAD)
    r.wall(["Yellow"], [0])
    for c in range(2, 13):
        r.at("CBrickNHitSide", "Play/Three Hit", c, 2)
    for c in (1, 13):
        r.powerup(c, 2)
    r.ring_arc(273.25, 240)

    r = new("Iron Rivets", PLAY, "Nearly indestructible bricks", disallowed=BAD[:3])
    r.wall(["Red", "Blue"], [0, 1], cols=range(1, 14))
    for c in (0, 3, 6, 8, 11, 14):
        r.at("CBrickNearlyIndestructible", "Play/Armoured", c, -2)
    for c in (0, 14):
        r.at("CBrickNearlyIndestructible", "Play/Armoured", c, 3)
    for c in (4, 10):
        r.powerup(c, 2)
    r.ring_arc(273.25, 260)

    r = new("Bumper Alley", PLAY, "Ball deflectors", disallowed=BAD[:3])
    r.wall(["Green", "Yellow"], [-1, 0], cols=range(2, 13))
    for (c, w) in ((1, 4), (13, 4), (0, 2), (14, 2)):
        r.at("CBrickBallDeflector", "Play/Ball Deflector", c, w)
    for c in (3, 11):
        r.powerup(c, 1)
    r.ring_arc(273.25, 250)

    r = new("Fast Lane", PLAY, "Speed changers", disallowed=BAD[:2])
    r.wall(["Blue", "Red"], [0, 1])
    r.brick("CBrickSpeedChange", "Ball Accelerator", col(3), row(4))
    r.brick("CBrickSpeedChange", "Ball Decelerator", col(11), row(4))
    for c in (5, 9):
        r.powerup(c, 2)
    r.ring_arc(273.25, 270)

    r = new("Grinder", PLAY, "Shredders", disallowed=BAD[:2])
    r.wall(["Yellow", "Green"], [0, 1], cols=range(1, 14))
    for c in (0, 14):
        r.at("CBrickShredder", "Play/Shredder", c, 1)
    for c in (4, 10):
        r.powerup(c, 2)
    r.ring_arc(273.25, 250)

    r = new("Twin Blocks", PLAY, "Splitters", disallowed=BAD[:1])
    r.wall(["Red"], [0])
    for c in (2.5, 6.5, 10.5):
        r.brick("CBrickSplitN", "Play/Splitter", col(c) + 19.75, row(2) + 11.0)
    for c in (0, 14):
        r.powerup(c, 2)
    r.ring_arc(273.25, 260)

    r = new("Twin Sparks", PLAY, "On/off detonators: light them all at once", disallowed=BAD[:1])
    r.wall(["Blue", "Yellow"], [0, 1], cols=range(2, 13))
    r.at("CBrickOnOff", "Play/On Off", 4, 3)
    r.at("CBrickOnOff", "Play/On Off", 10, 3)
    for c in (0, 14):
        r.powerup(c, 1)
    r.ring_arc(273.25, 260)

    # ---- group 2: the reef; ball bricks, area bricks, factories and movers.
    r = new("Reef Gate", REEF, "Teleporters")
    r.wall(["Green", "Blue"], [-1, 0], cols=range(1, 14))
    r.at("CBrickTeleporter", "Play/Teleporter Entrance", 2, 5)
    r.at("CBrickTeleporter", "Play/Teleporter Exit", 12, 3)
    for c in (4, 10):
        r.powerup(c, 1)
    r.ring_arc(273.25, 240)

    r = new("Bubble Nest", REEF, "Floating balls")
    r.wall(["Blue", "Green"], [0, 1], cols=range(1, 14))
    for c in (3, 7, 11):
        r.at("CBrickFloatingBall", "Play/Floating Ball", c, 3)
    for c in (5, 9):
        r.powerup(c, 3)
    r.ring_arc(273.25, 260)

    r = new("Clam Shell", REEF, "A trapped ball, freed with the first serve")
    r.wall(["Yellow", "Red"], [0, 1])
    r.at("CBrickTrappedBall", "Play/Trapped Ball", 7, 4)
    for c in (3, 11):
        r.powerup(c, 3)
    r.ring_arc(273.25, 280)

    r = new("Spawning Ground", REEF, "A ball factory")
    r.wall(["Green", "Yellow"], [-1, 0, 1], cols=range(1, 14))
    r.at("CBrickBallFactory", "Play/Ball Factory", 7, 4)
    for c in (2, 12):
        r.powerup(c, 3)
    r.ring_arc(273.25, 270)

    r = new("Tide Turn", REEF, "Change areas")
    r.wall(["Blue"], [0, 1], cols=range(1, 14))
    for c in (4, 10):
        r.at("CBrickChangeArea", "Play/Change Area", c, 2, lines=["Change To Brick Style=Play/PowerUpYellow"])
    r.powerup(7, 3)
    r.ring_arc(273.25, 260)

    r = new("Undertow", REEF, "Concussion waves")
    r.wall(["Red", "Green"], [0, 1], cols=range(1, 14))
    for c in (4, 10):
        r.at("CBrickConcussion", "Play/Concussion", c, 3)
    for c in (2, 12):
        r.powerup(c, 3)
    r.ring_arc(273.25, 260)

    r = new("Depth Charge", REEF, "Exploders", disallowed=["Bomb"])
    r.wall(["Yellow", "Blue", "Green"], [0, 1, 2], cols=range(1, 14))
    for c in (3, 7, 11):
        r.at("CBrickExploder", "Play/Exploder", c, 1)
    for c in (1, 13):
        r.powerup(c, 3)
    r.ring_arc(273.25, 270)

    r = new("Coral Works", REEF, "A factory and its shutdown")
    r.wall(["Green"], [-1], cols=range(1, 14))
    r.at("CBrickFactory", "Play/Factory", 7, 1, lines=["Generate Brick Style=Play/Blue"])
    r.at("CBrickFactoryShutdown", "Play/Factory Shutdown", 3, 4)
    for c in (11,):
        r.powerup(c, 4)
    r.ring_arc(273.25, 250)

    r = new("Lodestone", REEF, "Magnets")
    r.wall(["Blue", "Yellow"], [-1, 0], cols=range(1, 14))
    r.at("CBrickMagnetic", "Play/Magnet Red", 2, 3)
    r.at("CBrickMagnetic", "Play/Magnet Red", 12, 3)
    r.normal("Green", 7, 3)
    r.powerup(7, 1)
    r.ring_arc(273.25, 300)

    r = new("Sliding Rails", REEF, "Rails")
    r.wall(["Red", "Blue"], [-1, 0], cols=range(1, 14))
    for c in (3, 7, 11):
        r.at("CBrickRail", "Play/Rail", c, 4)
    for c in (5, 9):
        r.powerup(c, 2)
    r.ring_arc(273.25, 290)

    # ---- group 3: the common background; nudges, switches, paths, scripts, starfish, then all of it.
    r = new("Push Back", COMMON, "Nudge bricks")
    r.wall(["Yellow", "Red"], [0, 1], cols=range(1, 14))
    for c in (2, 6, 8, 12):
        r.at("CBrickNudge", "Play/Nudge", c, -2)
    for c in (0, 14):
        r.at("CBrickNudge", "Play/Nudge", c, 3)
    for c in (4, 10):
        r.powerup(c, 2)
    r.ring_arc(273.25, 260)

    r = new("Lever Lock", COMMON, "Switches open gates")
    r.wall(["Blue", "Green"], [-1, 0], cols=range(2, 13))
    gate = r.at("CBrickNearlyIndestructible", "Play/Armoured", 7, 2, name="Gate",
                lines=plugins(gate_sequence(79.0, 0.0)))
    r.normal("Red", 7, 1)
    r.at("CBrickSwitch", "Play/Switch", 0, 4, name="Lever Left", lines=plugins(when_hit_advance(gate)))
    r.at("CBrickSwitch", "Play/Switch", 14, 4, name="Lever Right", lines=plugins(when_hit_advance(gate)))
    for c in (4, 10):
        r.powerup(c, 2)
    r.ring_arc(273.25, 270)
    # Its script and the autopilot were tuned to play starting after the
    # layer's show (on some seeds a second hit on a lever shuts the gate).
    r.laid_by_layer()

    r = new("Racetrack", COMMON, "Path bricks: bricks that follow a path")
    r.brick("CBrickPathPolygon", "Play/Path", 273.0, 130.0, name="Track",
            lines=["m_Polygon=-220, -50, 220, -50, 220, 50, -220, 50, -220, -50", "Curved Path=1"])
    for i in range(4):
        r.normal(["Red", "Blue", "Green", "Yellow"][i], 1 + i, -1,
                 lines=plugins(along_path("Track", 10)))
    r.wall(["Green"], [4], cols=range(3, 12))
    for c in (1, 13):
        r.powerup(c, 4)
    r.ring_arc(273.25, 300)

    r = new("Clockwork", COMMON, "Scripted movers and triggers")
    r.wall(["Red"], [-1], cols=range(1, 14))
    for c in (2, 6, 10):
        r.normal("Blue", c, 1, lines=plugins(move_between(118.5, 0.0, 2.5)))
    r.normal("Yellow", 7, 4, lines=plugins(orbit(0.0, 30.0, 5), every_seconds_sound(4, "Score.wav", 3)))
    for c in (1, 13):
        r.powerup(c, 3)
    r.ring_arc(273.25, 280)

    r = new("Starfish Rescue", COMMON, "Starfish: carry one to its goal", no_breakers=True)
    r.wall(["Blue"], [0], cols=range(2, 13))
    r.at("CBrickStarfishGoal", "Play/Starfish Goal", 7, -2, name="Goal")
    r.normal("Red", 7, 3, name="Hiding", lines=plugins(starfish()))
    for c in (3, 11):
        r.powerup(c, 2)
    r.ring_arc(273.25, 280)

    r = new("Sunken Forge", COMMON, "Factories, exploders and teleporters together", disallowed=["Bomb"])
    r.wall(["Yellow", "Red"], [-1, 0], cols=range(1, 14))
    r.at("CBrickFactory", "Play/Factory", 7, 2, lines=["Generate Brick Style=Play/Green"])
    r.at("CBrickFactoryShutdown", "Play/Factory Shutdown", 12, 5)
    r.at("CBrickExploder", "Play/Exploder", 3, 1)
    r.at("CBrickTeleporter", "Play/Teleporter Entrance", 1, 6)
    r.at("CBrickTeleporter", "Play/Teleporter Exit", 7, 4)
    for c in (5, 9):
        r.powerup(c, 2)
    r.ring_arc(273.25, 300)

    r = new("Mixed Current", COMMON, "Magnets, rails and three-hit bricks")
    r.wall(["Blue", "Green"], [-1, 0], cols=range(1, 14))
    for c in (3, 7, 11):
        r.at("CBrickNHitSide", "Play/Three Hit", c, 2)
    r.at("CBrickRail", "Play/Rail", 5, 4)
    r.at("CBrickRail", "Play/Rail", 9, 4)
    r.at("CBrickMagnetic", "Play/Magnet Red", 0, 3)
    r.at("CBrickMagnetic", "Play/Magnet Red", 14, 3)
    r.at("CBrickBallDeflector", "Play/Ball Deflector", 7, -2)
    for c in (2, 12):
        r.powerup(c, 1)
    r.ring_arc(273.25, 320)

    r = new("Pressure Point", COMMON, "Concussions, change areas and splitters")
    r.wall(["Red", "Yellow"], [-1, 0], cols=range(1, 14))
    r.at("CBrickConcussion", "Play/Concussion", 7, 2)
    r.at("CBrickChangeArea", "Play/Change Area", 3, 2, lines=["Change To Brick Style=Play/Green"])
    r.brick("CBrickSplitN", "Play/Splitter", col(10) + 19.75, row(3) + 11.0)
    r.at("CBrickOptional", "Play/Optional", 1, 4)
    r.at("CBrickOptional", "Play/Optional", 13, 4)
    r.at("CBrickShredder", "Play/Shredder", 7, -2)
    for c in (4, 12):
        r.powerup(c, 2)
    r.ring_arc(273.25, 300)

    r = new("Vault Door", COMMON, "Armour, nudges, speed and on/off together")
    r.wall(["Blue", "Red"], [-1, 0], cols=range(2, 13))
    for c in (0, 14):
        r.at("CBrickNearlyIndestructible", "Play/Armoured", c, 0)
    r.at("CBrickNudge", "Play/Nudge", 4, -2)
    r.at("CBrickNudge", "Play/Nudge", 10, -2)
    r.at("CBrickOnOff", "Play/On Off", 2, 3)
    r.at("CBrickOnOff", "Play/On Off", 12, 3)
    r.brick("CBrickSpeedChange", "Ball Decelerator", col(7), row(5))
    r.at("CBrickFloatingBall", "Play/Floating Ball", 7, 3)
    for c in (5, 9):
        r.powerup(c, 3)
    r.ring_arc(273.25, 320)

    r = new("Umbervault", COMMON, "Everything at once: the last vault")
    r.wall(["Yellow", "Blue", "Red"], [-1, 0, 1], cols=range(2, 13))
    for c in (3, 11):
        r.at("CBrickNHitSide", "Play/Three Hit", c, 3)
    r.at("CBrickExploder", "Play/Exploder", 7, 0)
    r.at("CBrickBallFactory", "Play/Ball Factory", 7, 4)
    r.normal("Yellow", 5, 3, lines=plugins(move_between(158.0, 0.0, 3)))
    r.at("CBrickBallDeflector", "Play/Ball Deflector", 1, 5)
    r.at("CBrickBallDeflector", "Play/Ball Deflector", 13, 5)
    for c in (0, 14):
        r.powerup(c, 1)
    r.powerup(7, 6)
    r.ring_arc(273.25, 340)
    return rounds


# The title's letters, 5 x 7 tiles each.
LETTERS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
}


def main_menu_round():
    """The main menu's backdrop: the game's title in 10 x 10 tiles across the top of the play
    area (amber letters, a teal shadow row under each), above the menu's buttons and where the
    buttons' hover patterns lay their rows; the launcher the menu's ball launch leaves from."""
    r = Round("Main Menu Start", "Main Menu", "Menu", "")
    word = "PELLORIN"
    step = 12.0
    columns = len(word) * 6 - 1
    left = 11.0 + (615.0 - columns * step) / 2.0 + step / 2.0
    top = 44.0
    for i, letter in enumerate(word):
        for y, line in enumerate(LETTERS[letter]):
            for x, mark in enumerate(line):
                if mark == "#":
                    cx = left + (i * 6 + x) * step
                    cy = top + y * step
                    r.brick("CBrickNormal", "Menu/Title Amber", cx - 34.0, cy - 23.0, layer=False)
    for c in range(columns):
        cx = left + c * step
        r.brick("CBrickNormal", "Menu/Title Teal", cx - 34.0, top + 8 * step - 23.0, layer=False)
    r.brick("CBrickTeleporter", "Play/Teleporter Exit", 80.0, 420.0, name="Launcher", layer=False)
    return r


def round_set(rounds):
    lines = ["CRoundSetSeparateFiles", "{", "\tDisplay Name=%s" % SET_NAME, "\tAuthor=Pellorin", "\tSort Rank=1",
             "\tAward Trophy=1", "\tRound To Get Image From=1", "\tRound List=Array", "\t{",
             "\t\tItem Count=%d" % len(rounds)]
    lines += ["\t\tRound=%s" % r.file for r in rounds]
    lines += ["\t}", "}"]
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    resources = os.path.join(data, "Resources")
    rounds = standard_rounds()
    for r in rounds:
        with open(os.path.join(resources, r.file + ".Pellorin"), "w", newline="\r\n") as f:
            f.write(r.text())
    with open(os.path.join(resources, SET_NAME + ".PellorinUV"), "w", newline="\r\n") as f:
        f.write(round_set(rounds))
    menu = main_menu_round()
    with open(os.path.join(resources, menu.file + ".Pellorin"), "w", newline="\r\n") as f:
        f.write(menu.text())
    print("%d rounds; the main menu's %d bricks" % (len(rounds), len(menu.bricks)))


if __name__ == "__main__":
    main()
