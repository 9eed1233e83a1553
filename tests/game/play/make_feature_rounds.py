#!/usr/bin/env python3
"""Writes the feature rounds the play driver's pinned ring, starfish, mover
and acid runs play (tests/data/play/features, laid out as the data folder, given to the
driver with --overlay). Run it again after changing it; the files are
committed.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "play", "features", "Resources")
# A brick's position is its sprite's centre less this offset.
OFFSET = (34.0, 23.0)


def brick(cls, name, centre, sheet, plugins="", extra=()):
    x, y = centre[0] - OFFSET[0], centre[1] - OFFSET[1]
    lines = [f"\t\tBrick={cls}", "\t\t{", f"\t\t\tName={name}", "\t\t\tSpawned by Brick Layer=0",
             f"\t\t\tBrick Position={x:.6f},{y:.6f}", f"\t\t\tStyle Sheet={sheet}"]
    lines += ["\t\t\t" + line for line in extra]
    if plugins:
        lines.append(plugins)
    lines.append("\t\t}")
    return "\n".join(lines)


STARFISH = "\n".join([
    "\t\t\tPlugIns=CBrickPlugInSimultaneous", "\t\t\t{", "\t\t\t\tSimultaneous PlugIns=Array", "\t\t\t\t{",
    "\t\t\t\t\tItem Count=1", "\t\t\t\t\tSimultaneous PlugIn=CBrickPlugInStarFish", "\t\t\t\t\t{",
    "\t\t\t\t\t\tImage=Starfish1", "\t\t\t\t\t\tType=Actual Starfish", "\t\t\t\t\t}", "\t\t\t\t}", "\t\t\t}"])


def layout(display, bricks, background="Play"):
    head = ["CBrickLayout", "{", f"\tDisplay Name={display}", "\tAuthor=Pellorin"]
    head += [f"\tNote {i}=" for i in range(1, 6)]
    head += ["\tSource=", f"\tBackground Type={background}", f"\tLast Brick ID Assigned={100 + len(bricks)}",
             "\tAutomatic Power Ups=Array", "\t{", "\t}", "\tDisallow Automatic Power-Ups=1",
             "\tDisallow All Level Breakers=0", "\tDisallowed Power-Ups=Array", "\t{", "\t}",
             "\tAdditional Chance Of Getting Conditional Extra Life=0", "\tBricks=Array", "\t{",
             f"\t\tItem Count={len(bricks)}"]
    return "\n".join(head + bricks + ["\t}", "}", ""])


def write(name, text):
    with open(os.path.join(OUT, name), "w", newline="\r\n") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Round 0: a row of 25 rings a ball can sweep in one pass, and a goal
    # without a starfish to deliver, which keeps the round open.
    rings = [brick("CBrickCoin", f"Ring {i + 1}", (23.0 + 24.0 * i, 300.0), "Play/Coin") for i in range(25)]
    rings.append(brick("CBrickStarfishGoal", "Goal", (320.0, 80.0), "Play/Starfish Goal"))
    write("Feature Rings 1.Pellorin", layout("Feature Rings 1", rings))
    write("Feature Rings 2.Pellorin", layout("Feature Rings 2", [brick("CBrickNormal", "Last", (320.0, 120.0), "Play/Red")]))
    write("Feature Rings.PellorinUV", "\n".join([
        "CRoundSetSeparateFiles", "{", "\tDisplay Name=Feature Rings", "\tAuthor=Pellorin", "\tSort Rank=9",
        "\tAward Trophy=0", "\tRound To Get Image From=0", "\tRound List=Array", "\t{", "\t\tItem Count=2",
        "\t\tRound=Feature Rings 1", "\t\tRound=Feature Rings 2", "\t}", "}", ""]))
    # A starfish to carry from its brick through a teleporter to its goal,
    # past a deflector; on the common background, whose round brings no
    # brick of its own (a run by round name lays out no brick layer's bricks).
    write("Feature Starfish.Pellorin", layout("Feature Starfish", [
        brick("CBrickNormal", "Hiding", (320.0, 200.0), "Play/Red", STARFISH),
        brick("CBrickStarfishGoal", "Goal", (320.0, 80.0), "Play/Starfish Goal"),
        brick("CBrickBallDeflector", "Deflector", (160.0, 260.0), "Play/Ball Deflector"),
        brick("CBrickTeleporter", "Entrance", (500.0, 300.0), "Play/Teleporter Entrance"),
        brick("CBrickTeleporter", "Exit", (480.0, 140.0), "Play/Teleporter Exit"),
    ], "Common"))
    # One of each moving and area brick, each with something to act on; the
    # script sends a ball at each in turn. These two play on the common
    # background too.
    normal = lambda name, centre, sheet="Play/Blue": brick("CBrickNormal", name, centre, sheet)
    write("Feature Movers.Pellorin", layout("Feature Movers", [
        brick("CBrickMagnetic", "Magnet Left", (100.0, 100.0), "Play/Magnet Red"),
        brick("CBrickMagnetic", "Magnet Right", (540.0, 100.0), "Play/Magnet Red"),
        normal("Between Magnets", (320.0, 100.0)),
        brick("CBrickFactory", "Factory", (320.0, 190.0), "Play/Factory", extra=["Generate Brick Style=Play/Blue"]),
        brick("CBrickFactoryShutdown", "Shutdown", (440.0, 380.0), "Play/Factory Shutdown"),
        brick("CBrickRail", "Rail", (160.0, 240.0), "Play/Rail"),
        normal("On The Rail's Way", (160.0, 170.0)),
        brick("CBrickChangeArea", "Change Area", (480.0, 200.0), "Play/Change Area",
              extra=["Change To Brick Style=Play/Red"]),
        normal("Changed Left", (440.0, 200.0)),
        normal("Changed Right", (520.0, 200.0)),
        brick("CBrickConcussion", "Concussion", (280.0, 310.0), "Play/Concussion"),
        normal("Pushed", (330.0, 310.0)),
        brick("CBrickExploder", "Exploder", (560.0, 300.0), "Play/Exploder"),
        normal("Blasted Left", (520.5, 300.0)),
        normal("Blasted Right", (599.5, 300.0)),
        brick("CBrickSplitN", "Splitter", (100.0, 330.0), "Play/Splitter"),
    ], "Common"))
    # A power-up brick and two rows of normal bricks, two columns either side
    # of it, for the acid ball.
    write("Feature Acid.Pellorin", layout("Feature Acid", [
        brick("CBrickPowerup", "Power-Up", (320.0, 200.0), "Play/PowerUpYellow"),
    ] + [normal(f"Wall {row}-{column}", (x, 120.0 + 22.0 * row), ("Play/Red", "Play/Blue")[row])
         for row in range(2) for column, x in enumerate((241.0, 280.5, 359.5, 399.0))], "Common"))


if __name__ == "__main__":
    main()
