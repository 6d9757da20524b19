# SPDX-License-Identifier: MIT
"""Mathematics typeset by LaTeX and drawn, as vectors, onto a Cairo context.

Each formula is set in a box, shipped out as a PDF page of exactly the box's
size and read back through Poppler, so it can be scaled to any rectangle.
"""
import hashlib
import subprocess

import gi

gi.require_version("Poppler", "0.18")
from gi.repository import Poppler  # noqa: E402

from .paths import CACHE_DIR  # noqa: E402

PREAMBLE = r"""\documentclass{article}
\usepackage[T1]{fontenc}
\usepackage{amsmath}
\usepackage{mathptmx}
\pagestyle{empty}
\pdfhorigin=0pt \pdfvorigin=0pt
\begin{document}
\setbox0=\hbox{$\displaystyle %s$}
\pdfpagewidth=\wd0 \pdfpageheight=\dimexpr\ht0+\dp0\relax
\shipout\hbox{\box0}
\end{document}
"""


class Formula:
    """One typeset formula: its page and size in points, baseline from the top."""

    def __init__(self, latex):
        self.latex = latex
        source = PREAMBLE % latex
        key = hashlib.sha1(source.encode()).hexdigest()[:16]
        work = CACHE_DIR / "tex"
        work.mkdir(parents=True, exist_ok=True)
        pdf = work / f"{key}.pdf"
        if not pdf.exists():
            (work / f"{key}.tex").write_text(source)
            result = subprocess.run(
                ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", f"{key}.tex"],
                cwd=work, capture_output=True, text=True)
            if result.returncode != 0:
                raise RuntimeError(f"LaTeX failed on {latex!r}:\n{result.stdout[-2000:]}")
        self.document = Poppler.Document.new_from_file(pdf.as_uri(), None)
        self.page = self.document.get_page(0)
        self.width, self.height = self.page.get_size()

    def draw(self, ctx, x, y, width, height):
        """Draws the formula scaled to fill the rectangle (aspect not kept)."""
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(width / self.width, height / self.height)
        self.page.render(ctx)
        ctx.restore()

    def draw_scaled(self, ctx, x, y, scale_x, scale_y=None):
        """Draws the formula at the given scale (pixels per point) from its top-left."""
        scale_y = scale_x if scale_y is None else scale_y
        self.draw(ctx, x, y, self.width * scale_x, self.height * scale_y)
