#!/usr/bin/env python3
"""Kills a playing game at random moments and checks after each kill that the save is whole.

    bench/kill_harness.py [--kills N] [--game build/quellmark] [--max-delay SECONDS] [--seed S]

Each round starts the real game headless on one data folder with a script that plays runs
again and again (answers, endings, new runs: every ending and every new run writes the save,
and so does every start), waits a random time and kills it with SIGKILL. Then it checks:
  - the save, when there is one, is whole: the byte-order mark, one JSON object with the save's
    fifteen members in order, every book list present;
  - the leftovers of the killed write (".SaveData.json.tmp-*") are counted, and the next start
    must remove them;
  - the next start reads the save (a save it could not read would stop it: exit code 3).
A last clean start at the end must exit 0. Not part of CI (it runs for minutes); the figures
go to standard output. Exits 1 when any check failed.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KEYS = ["playerBaseData", "audioBaseData", "i_Book_Achievements", "i_Book_Characters",
        "i_Book_MainCircuitEventEndings", "i_Book_BranchEventEndings",
        "i_Book_OrdinaryRandomEventEndings", "i_Book_CountEndings", "rinkingBaseDatas",
        "eventCountBaseDatas_1", "eventCountBaseDatas_2", "eventCountBaseDatas_3",
        "isCoure_1", "isCoure_2", "isStartPanel"]
PANEL = "GameRoot/UICamera/Canvas/GamePanel(Clone)/"


def play_script():
    lines = ["wait 1.5",
             "click GameRoot/UICamera/Canvas/MainPanel(Clone)/StartPanel", "wait 0.3",
             "click GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton", "wait 1.5"]
    for _ in range(60):
        lines += ["click " + PANEL + "LevelTip/Frame", "wait 0.2"]
        for _ in range(8):
            lines += ["swipe right", "wait 0.4", "swipe left", "wait 0.4"]
        lines += ["click " + PANEL + "BuyBuffPanel/Farme/ButtonList/FButton", "wait 0.2",
                  "click " + PANEL + "EndingPanel/UpFrame/ButtonList/Btn_F", "wait 1.0"]
    return "\n".join(lines) + "\n"


def check_save(path):
    """None when the save is whole (or absent), else what is wrong."""
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    if not data.startswith(b"\xef\xbb\xbf"):
        return "no byte-order mark (%d bytes)" % len(data)
    try:
        root = json.loads(data[3:].decode("ascii"))
    except (ValueError, UnicodeDecodeError) as e:
        return "not one JSON text: %s" % e
    if not isinstance(root, dict) or list(root.keys()) != KEYS:
        return "members are not the save's fifteen in order"
    for key in KEYS[2:12]:
        if not isinstance(root[key], list):
            return "%s is not a list" % key
    return None


def temporaries(folder):
    return [n for n in os.listdir(folder) if n.startswith(".") and ".tmp-" in n] if os.path.isdir(folder) else []


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--game", default=os.path.join(root, "build", "quellmark"))
    ap.add_argument("--max-delay", type=float, default=1.2, help="longest wait before a kill, seconds")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)

    work = tempfile.mkdtemp(prefix="qm_kill_")
    data, script = os.path.join(work, "data"), os.path.join(work, "play.txt")
    open(script, "w").write(play_script())
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    save = os.path.join(data, "SaveData.json")

    failures, in_write, leftovers_seen, leftovers_max, removed_at_start = [], 0, 0, 0, 0
    exited_before_kill, saves_checked, failed_starts = 0, 0, 0
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        before = set(temporaries(data))
        log = os.path.join(work, "log.txt")
        game = subprocess.Popen([args.game, "--headless", "--seed", str(kill), "--data-dir", data, "--log", log,
                                 "--script", script], cwd=root, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.0, args.max_delay))
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
        else:
            exited_before_kill += 1
            if game.returncode == 3:
                failed_starts += 1
                failures.append("kill %d: the start failed (exit 3)" % kill)
        game.wait()
        # The start removes what earlier kills left (when it got that far).
        removed_at_start += len(before - set(temporaries(data)))
        left = temporaries(data)
        new = set(left) - before
        if new:
            in_write += 1
        leftovers_seen += len(new)
        leftovers_max = max(leftovers_max, len(left))
        problem = check_save(save)
        saves_checked += os.path.exists(save)
        if problem:
            failures.append("kill %d: %s" % (kill, problem))
            shutil.copy(save, os.path.join(work, "damaged-%d.json" % kill))
        if kill % 100 == 0:
            print("%d kills, %d failures, %.0f s" % (kill, len(failures), time.monotonic() - started), flush=True)

    # A last start that is not killed: it must read the save and remove every leftover.
    final = subprocess.run([args.game, "--headless", "--data-dir", data, "--frames", "120",
                            "--log", os.path.join(work, "log.txt")], cwd=root, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if final.returncode != 0:
        failures.append("the last clean start exited %d" % final.returncode)
    if temporaries(data):
        failures.append("the last clean start left %d temporaries" % len(temporaries(data)))
    elapsed = time.monotonic() - started
    print("kills: %d in %.0f s; saves checked whole: %d; kills inside a write (a temporary left): %d; "
          "temporaries left by kills: %d, most at once: %d, removed by a later start: %d; "
          "runs that ended before their kill: %d; failed starts: %d; failures: %d"
          % (args.kills, elapsed, saves_checked, in_write, leftovers_seen, leftovers_max, removed_at_start,
             exited_before_kill, failed_starts, len(failures)))
    for f in failures[:20]:
        print("  " + f)
    if not failures:
        shutil.rmtree(work)
    else:
        print("work folder kept: " + work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
