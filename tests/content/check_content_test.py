#!/usr/bin/env python3
"""The content check on the shipped tables and on copies of them with one fault each: the
check must pass the shipped tables and name each planted fault with its file, line and rule."""
import contextlib
import importlib.util
import io
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLES = os.path.join(ROOT, "Assets", "HotUpDate", "Tables")


def load_checker():
    loader_info = importlib.util.spec_from_file_location("check_content", os.path.join(ROOT, "scripts", "check_content.py"))
    mod = importlib.util.module_from_spec(loader_info)
    loader_info.loader.exec_module(mod)
    return mod


class CheckContent(unittest.TestCase):
    def setUp(self):
        self.cc = load_checker()
        self.tmp = tempfile.mkdtemp(prefix="qm_content_")
        # the tables sit three folders below the root, as the pictures are found from there
        self.tables = os.path.join(self.tmp, "Assets", "HotUpDate", "Tables")
        shutil.copytree(TABLES, self.tables)
        os.symlink(os.path.join(ROOT, "Assets", "HotUpDate", "Sprites"),
                   os.path.join(self.tmp, "Assets", "HotUpDate", "Sprites"))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self):
        out = io.StringIO()
        argv = sys.argv
        sys.argv = ["check_content.py", "--tables", self.tables]
        try:
            with contextlib.redirect_stdout(out):
                code = self.cc.main()
        finally:
            sys.argv = argv
        return code, out.getvalue().splitlines()

    def edit(self, name, row_id, column, value):
        """Sets one cell of the row `row_id`; returns the file line of the row."""
        path = os.path.join(self.tables, name)
        lines = open(path, encoding="utf-8").read().split("\n")
        cols = [c for c, _ in self.cc.COLUMNS[name]]
        for n, line in enumerate(lines[4:], 5):
            cells = line.split(",")
            if cells[0] == str(row_id):
                cells[cols.index(column)] = str(value)
                lines[n - 1] = ",".join(cells)
                open(path, "w", encoding="utf-8").write("\n".join(lines))
                return n
        self.fail("no row %s in %s" % (row_id, name))

    def expect_error(self, name, line, rule):
        code, out = self.run_check()
        self.assertEqual(code, 1, "\n".join(out))
        want = "%s:%d: %s:" % (name, line, rule)
        self.assertTrue(any(l.startswith(want) for l in out), "no line starting %r in:\n%s" % (want, "\n".join(
            l for l in out if ": " in l)))

    def test_shipped_tables_pass(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, "\n".join(l for l in out if "warning" not in l))

    # one planted fault each: (what, file, row id, column, value, rule that must name it)
    FAULTS = [
        ("a sequel drawn from its stage pool", "BranchEvent.CSV", 1158, "isEntry", "True", "sequel"),
        ("钟离伯 after his death on 1411", "OrdinaryRandomEvent.CSV", 1412, "characterId", 5, "fate"),
        ("an event achievement on a card every run shows", "AchievenmentIBook.CSV", 32, "conditionValue", 1151,
         "achievement"),
        ("an achievement restating its ending", "AchievenmentIBook.CSV", 19, "bookText", "积劳成疾：龙体耗尽，崩于御案。",
         "achievement"),
        ("a streak achievement speaking of swipes", "AchievenmentIBook.CSV", 28, "bookText", "从善如流：连续5次右滑作答。",
         "achievement"),
        ("人民 in a buff", "Buff.CSV", 4, "description", "减轻徭役赋税：此后6张牌，每张人民+3。", "register"),
        ("a card showing another character's portrait", "BranchEvent.CSV", 1452, "imagePath",
         "Assets/HotUpDate/Sprites/Portrait/khan_huerchi.png", "portrait"),
    ]

    def test_each_planted_fault_is_named(self):
        for what, name, row_id, column, value, rule in self.FAULTS:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                line = self.edit(name, row_id, column, value)
                self.expect_error(name, line, rule)

    def test_removal_on_one_answer_spares_the_other_answers_chain(self):
        # 阿娜日 is sent back on the left of 1452; 1454 follows the right answer only, 1467 another path
        code, out = self.run_check()
        self.assertFalse(any("fate" in l and "BranchEvent.CSV" in l for l in out), "\n".join(out))

    def test_answer_without_a_cost(self):
        name = "OrdinaryRandomEvent.CSV"
        for col, val in (("leftLandTax", 0), ("leftHealth", 0), ("leftSubject", -5), ("leftPeople", 3)):
            line = self.edit(name, 1114, col, val)
        for col, val in (("rightLandTax", 0), ("rightHealth", 0), ("rightSubject", 5), ("rightPeople", 3)):
            self.edit(name, 1114, col, val)
        self.expect_error(name, line, "cost")

    def test_text_beyond_its_box(self):
        line = self.edit("OrdinaryRandomEvent.CSV", 1101, "rightText", "开仓发放粮种")   # 6 fit
        code, out = self.run_check()
        self.assertFalse(any(l.startswith("OrdinaryRandomEvent.CSV:%d: limits" % line) for l in out))
        self.edit("OrdinaryRandomEvent.CSV", 1101, "rightText", "开仓发放全部粮种")
        self.expect_error("OrdinaryRandomEvent.CSV", line, "limits")

    def test_pending_course_gets_warnings(self):
        line = self.edit("BranchEvent.CSV", 1158, "isEntry", "True")
        self.cc.PENDING[1] = set(self.cc.RULES)
        code, out = self.run_check()
        self.assertEqual(code, 0, "\n".join(l for l in out if "warning" not in l))
        self.assertTrue(any(l.startswith("BranchEvent.CSV:%d: warning: pending (sequel, course 1)" % line)
                            for l in out))


if __name__ == "__main__":
    unittest.main()
