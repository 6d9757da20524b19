# SPDX-License-Identifier: MIT
"""The contents of the formula notes page, section by section.

Texts are Pango markup: variables italic, subscripts and superscripts set as
such. Each block is (kind, content): heading, formula (LaTeX, optional
equation number), line (wrapped at the page width), caption, table.
"""


def _v(symbol, sub=None, sup=None):
    """A variable in italics with an optional subscript (digits upright)."""
    out = f"<i>{symbol}</i>"
    if sub:
        out += sub_script("".join(c if c.isdigit() else f"<i>{c}</i>" for c in sub))
    if sup:
        out += super_script(sup)
    # A word joiner keeps the symbol on the line of the dash that follows it.
    return out + "\u2060"


def sub_script(markup):
    # Pango's own <sub> shrinks twice when nested; one step of 70 % reads at 12 px.
    return f'<span size="72%" rise="-2600">{markup}</span>'


def super_script(markup):
    return f'<span size="72%" rise="4200">{markup}</span>'



DZ = "Δ" + _v("Z")

PRACTICAL_HYDRAULICS = [
    ("heading", "实用水力学公式："),
    ("formula", (r"\Delta Z=\frac{\alpha V^{2}}{2g}\left[\left(\frac{B}{\xi b}\right)^{2}"
                 r"-\left(\frac{h}{h+\Delta Z}\right)^{2}\right]", None)),
    ("line", "式中："),
    ("line", f"{_v('α')}——动能校正系数，一般取 1.1；"),
    ("line", f"{_v('ξ')}——过水面积收缩系数，取 0.85～0.95；"),
    ("line", f"{_v('B')}——河宽（m）；"),
    ("line", f"{_v('V')}——建桥前断面平均流速（m/s）；"),
    ("line", f"{_v('h')}——建桥前断面平均水深（m）；"),
    ("line", f"{DZ}——最大壅水高度（m）；"),
    ("line", f"{_v('b')}——建桥后过水断面总宽，河宽减去桥墩总宽（m）。"),
]

DAUBUISSON = [
    ("heading", "道不松公式："),
    ("formula", (r"\Delta Z=\eta\left(V_{M}^{2}-V_{0}^{2}\right)", None)),
    ("line", "式中："),
    ("line", f"{DZ}——最大壅水高度（m）；"),
    ("line", f"{_v('η')}——与河段特征及河滩路堤阻断流量和设计流量的比值有关的系数，"
             f"根据《公路桥位勘测设计规范》，{_v('η')}取值见表 1。"),
    ("caption", f"表 1 {_v('η')}值表"),
    ("table", None),
    ("line", f"{_v('V', 'M')}——桥下断面平均流速（m/s）；"),
    ("line", f"{_v('V', '0')}——桥前断面平均流速（m/s）。"),
]

CAO_RUIZHANG = [
    ("heading", "铁科院曹瑞章公式："),
    ("formula", (r"\Delta Z=\frac{K}{2g}\left(V_{m}^{2}-V_{0m}^{2}\right)", None)),
    ("line", "式中："),
    ("line", f"{_v('V', 'm')}——桥下平均流速，{_v('V', 'm')} = {_v('K', 'p')}·{_v('Q', 'p')} / "
             f"{_v('A', 'j')}，（m/s）；"),
    ("line", f"{_v('Q', 'p')}——设计流量（m³/s）；"),
    ("line", f"{_v('A', 'j')}——桥下净过水面积（m²）；"),
    ("line", f"{_v('K', 'p')}——反映桥下流速随河床冲刷断面增大而减小的系数，"
             f"{_v('K', 'p')} = 1/[1 + {_v('A')}({_v('p')} + 1)]，对于岩石河床取 1.0"
             f"（{_v('A')}——河床粒径系数，{_v('A')} = 0.5 × {_v('d', '50', '0.25')}，"
             f"{_v('d', '50')}——中值粒径（mm）；{_v('p')}——冲刷系数）；"),
    ("line", f"{_v('V', '0m')}——天然状态下平均流速（m/s）；"),
    ("line", f"{_v('K')}——壅水系数，{_v('K')} = 2/({_v('V', 'm')}/{_v('V', '0m')} − 1)" + super_script("0.5") + f"；"),
    ("line", f"{_v('g')}——重力加速度。"),
]

LI_FUJUN = [
    ("heading", "2.8 新正交桥壅水公式" + super_script("[4]")),
    ("formula", (r"\Delta Z=\frac{1.82}{\sqrt{R-1}}\left(KV_{M}^{2}-V_{0M}^{2}\right)\frac{1}{2g}", "(8)")),
    ("line", f"式中 {_v('R')}—考虑桥墩和桥台影响的反映桥孔压缩程度的系数；{_v('K')}—考虑冲刷影响的流速折减系数；"
             f"{_v('V', 'M')}—建桥后桥下平均流速，m/s；{_v('V', '0M')}—建桥前桥下平均流速，m/s。"),
]
