# SPDX-License-Identifier: MIT
"""web/assemble-page: every part at its place in the order given, a second
view's section and button among them, and the parts it must refuse."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
ASSEMBLER = os.path.join(ROOT, "web", "assemble-page")
TEMPLATE = os.path.join(ROOT, "web", "page", "orvandel.html.in")


class AssemblePage(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def part(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def assemble(self, *parts):
        output = os.path.join(self.folder.name, "page.html")
        run = subprocess.run([sys.executable, ASSEMBLER, TEMPLATE, output, *parts],
                             capture_output=True, text=True)
        page = open(output, encoding="utf-8").read() if run.returncode == 0 else None
        return run, page

    def test_parts_in_their_places_and_order(self):
        run, page = self.assemble(
            "styles=" + self.part("a.css", "/* first */"),
            "styles=" + self.part("b.css", "/* second */"),
            "view-buttons=" + self.part("button.html",
                                        '<button type="button" data-view="view-batch">批量</button>'),
            "views=" + self.part("view.html", '<section class="view" id="view-batch" hidden>'
                                              '</section>'),
            "scripts=" + self.part("one.js", "const one = 1;"),
            "program=" + self.part("program.js", "const program = 2;"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertNotIn("<!-- part:", page)
        self.assertLess(page.index("/* first */"), page.index("/* second */"))
        self.assertLess(page.index('data-view="view-windows"'), page.index('data-view="view-batch"'))
        self.assertLess(page.index("</nav>"), page.index('id="view-batch"'))
        self.assertIn("<script>\nconst one = 1;\n</script>", page)
        self.assertLess(page.index("const one"), page.index("const program"))

    def test_refuses_what_would_break_the_page(self):
        cases = {
            "a script that ends its element": "scripts=" + self.part("bad.js", 'x = "</SCRIPT>";'),
            "a part the template has no place for": "footer=" + self.part("f.html", "<p>"),
            "no NAME=FILE": "styles",
        }
        for what, part in cases.items():
            with self.subTest(what):
                run, _ = self.assemble(part)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("assemble-page:", run.stderr)


if __name__ == "__main__":
    unittest.main()
