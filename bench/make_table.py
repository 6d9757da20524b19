#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the "figure" and "sample" lines of the bench programs (see
bench_report.h) on standard input and prints one Markdown table: each
figure as median (min–max) for the program and its floor, the median of the
paired ratios with their range, the budget and whether it holds."""
import statistics
import sys


def span(values, digits):
    if not values:
        return "—"
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def digits_for(values):
    m = abs(statistics.median(values)) if values else 0
    return 0 if m >= 100 else 1 if m >= 10 else 2 if m >= 0.1 else 3


def holds(term, ours, floor, ratio):
    name, limit = term.split("<=")
    limit = float(limit)
    if name == "ratio":
        return ratio is not None and ratio <= limit, f"ratio ≤ {limit:g}"
    if name == "max":
        return statistics.median(ours) <= limit, f"≤ {limit:g}"
    if name == "delta":
        return statistics.median(ours) - statistics.median(floor) <= limit, f"+{limit:g} at most"
    raise SystemExit(f"unknown budget term {term}")


def main():
    figures, samples = {}, {}
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "figure" and len(fields) == 5:
            figures.setdefault(fields[1], fields[2:])
            samples.setdefault(fields[1], {"ours": [], "floor": [], "ratio": []})
        elif fields[0] == "sample" and len(fields) == 4 and fields[1] in samples:
            samples[fields[1]][fields[2]].append(float(fields[3]))

    print("| Figure | Unit | Orvandel | Floor | Ratio | Budget | |")
    print("|---|---|---|---|---|---|---|")
    passed = failed = 0
    for name, (unit, floor_name, budget) in figures.items():
        s = samples[name]
        ours, floor = s["ours"], s["floor"]
        ratios = s["ratio"] or [o / f for o, f in zip(ours, floor) if f > 0]
        ratio = statistics.median(ratios) if ratios else None
        digits = digits_for(ours or floor)
        ratio_text = span(ratios, 2) if ratios else "—"
        verdict, budget_text = "", "—"
        if budget != "-" and (ours or ratios):
            results = [holds(term, ours, floor, ratio) for term in budget.split(",")]
            ok = all(r[0] for r in results)
            budget_text = ", ".join(r[1] for r in results)
            verdict = "pass" if ok else "**FAIL**"
            passed, failed = passed + ok, failed + (not ok)
        floor_text = f"{span(floor, digits)} {floor_name}" if floor else floor_name if floor_name != "-" else "—"
        print(f"| {name} | {unit} | {span(ours, digits)} | {floor_text} | {ratio_text} "
              f"| {budget_text} | {verdict} |")
    print(f"\n{passed} budgets hold, {failed} fail.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
