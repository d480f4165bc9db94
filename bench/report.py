#!/usr/bin/env python3
"""Prints the figures of the benchmark runs (Google Benchmark JSON files), one a line:
name, value, target. A figure that misses its target is marked MISSED.

Times are the CPU time of the one thread that does the work: on a machine shared with
other processes the wall-clock time also counts the time others held the core. When a
benchmark ran several times, its median is the figure."""
import json
import sys

# benchmark name -> [(figure, counter or "time", unit, scale, target text, check)]
FIGURES = {
    "BM_StepCanvas": [
        ("simulation, canvas (150 symbols, 300 links)", "work/s", "M evals+props/s", 1e-6, ">= 50", lambda v: v >= 50),
        ("simulation, canvas allocations per step", "allocs/step", "", 1, "0", lambda v: v == 0),
    ],
    "BM_StepAdderMacros/100": [
        ("simulation, 100 adder macros", "work/s", "M evals+props/s", 1e-6, ">= 50", lambda v: v >= 50),
        ("simulation, 100 adder macros allocations per step", "allocs/step", "", 1, "0", lambda v: v == 0),
    ],
    "BM_StepNestedMacros/4/16": [
        ("simulation, 16 adders nested 4 macros deep", "work/s", "M evals+props/s", 1e-6, ">= 50", lambda v: v >= 50),
        ("simulation, nested macros allocations per step", "allocs/step", "", 1, "0", lambda v: v == 0),
    ],
    "BM_PaintCanvas": [
        ("paint, full 1920x1080 canvas", "time", "ms (CPU)", 1, "< 5", lambda v: v < 5),
    ],
    "BM_PaintLargeDrawingMiddle": [
        ("paint, 10,000 symbols, 1920x1080 in the middle at 100 %", "time", "ms (CPU)", 1, "< 5", lambda v: v < 5),
    ],
    "BM_PaintLargeDrawingFitted": [
        ("paint, 10,000 symbols, whole drawing fitted", "time", "ms (CPU)", 1, "< 16", lambda v: v < 16),
    ],
    "BM_ScrollOneStepLargeDrawing": [
        ("scroll one wheel step and repaint, 10,000 symbols", "time", "ms (CPU)", 1, "< 3", lambda v: v < 3),
    ],
    "BM_PaintTimingPanel": [
        ("paint, timing panel of 100 rows x 1,000 steps", "time", "ms (CPU)", 1, "< 3", lambda v: v < 3),
    ],
    "BM_RecordingOverhead": [
        ("simulation, canvas with 100 recorded rows, cost over plain", "overhead_pct", "% (paired)", 1, "<= +10 %",
         lambda v: v <= 10),
    ],
    "BM_SaveFileCircuit/10": [
        ("save, 10,000 symbols / 20,000 links", "time", "ms (CPU)", 1, "< 50", lambda v: v < 50),
        ("save, file size", "file_bytes", "MB", 1e-6, "-", None),
        ("save, heap peak per file byte", "heap_peak/file_byte", "", 1, "proportional", None),
    ],
    "BM_SaveFileCircuit/1": [
        ("save, heap peak per file byte at a tenth of the size", "heap_peak/file_byte", "", 1, "proportional", None),
    ],
    "BM_LoadFileCircuit/10": [
        ("load, 10,000 symbols / 20,000 links", "time", "ms (CPU)", 1, "< 50", lambda v: v < 50),
        ("load, heap peak per file byte", "heap_peak/file_byte", "", 1, "proportional", None),
    ],
    "BM_CopyPaste": [
        ("copy and paste, 1,000 symbols", "time", "ms (CPU)", 1, "< 50", lambda v: v < 50),
    ],
    "BM_UndoDeleteAll": [
        ("undo of deleting all 10,000 symbols", "time", "ms (CPU)", 1, "< 50", lambda v: v < 50),
    ],
    "BM_RedoDeleteAll": [
        ("redo of deleting all 10,000 symbols", "time", "ms (CPU)", 1, "< 50", lambda v: v < 50),
    ],
    "BM_VectorsAdder8": [
        ("test vectors, 8-bit adder, 65,536 rows", "time", "ms (CPU)", 1, "< 1000", lambda v: v < 1000),
    ],
    "BM_VectorsNandCounter": [
        ("test vectors, NAND counter, 100,000 clocked rows", "time", "ms (CPU)", 1, "< 1000", lambda v: v < 1000),
    ],
    # The tables use every core: their targets are checked on the CPU time of all their threads
    # shared out over the cores, which a busy machine does not stretch; the wall clock is shown.
    "BM_TableEightBitAdder/real_time": [
        ("truth table, 8-bit adder (17 inputs, 131,072 rows)", "cpu_seconds_per_core", "s (CPU / cores)", 1, "< 1",
         lambda v: v < 1),
        ("truth table, 8-bit adder, wall clock", "seconds", "s (wall clock)", 1, "-", None),
    ],
    "BM_TableThousandGates/iterations:1/real_time": [
        ("truth table, 20 inputs, 1,000 gates", "cpu_seconds_per_core", "s (CPU / cores)", 1, "< 5", lambda v: v < 5),
        ("truth table, 20 inputs, 1,000 gates, wall clock", "seconds", "s (wall clock)", 1, "-", None),
    ],
    "BM_LoadFileCircuit/1": [
        ("load, heap peak per file byte at a tenth of the size", "heap_peak/file_byte", "", 1, "proportional", None),
    ],
}

# Figures that compare two runs: (label, run, baseline run, target text, check on the ratio or None).
# The two runs fall on different moments, so that on a busy machine their ratio moves by several
# per cent from one run of the script to the next: the recording's target is checked on the
# paired figure above, this one is shown beside it.
RATIOS = [
    ("simulation, the same measured in two separate runs", "BM_StepRecorded/100", "BM_StepRecorded/0", "-", None),
]

# Figures that compare two counters: (label, run, counter, baseline run, counter, target text, check).
COUNTER_RATIOS = [
    ("batch engine lane-gates/s over the editor's gates/s, 1,000 gates", "BM_EngineStepThousandGates", "gates/s",
     "BM_EditorStepThousandGates", "gates/s", ">= 20 x", lambda v: v >= 20),
]

TIME_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def main(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                name = b.get("run_name", b["name"])
                if b.get("run_type") == "aggregate":
                    if b.get("aggregate_name") == "median":
                        runs[name] = b
                elif name not in runs:
                    runs[name] = b
    missed = 0
    for name, figures in FIGURES.items():
        run = runs.get(name)
        for label, counter, unit, scale, target, check in figures:
            if run is None:
                print(f"{label:58s} {'not run':>12s}   target {target}")
                missed += 1
                continue
            if counter == "time":
                value = run["cpu_time"] * TIME_TO_MS[run["time_unit"]]
            else:
                value = run[counter] * scale
            ok = check is None or check(value)
            missed += 0 if ok else 1
            mark = "" if ok else "   MISSED"
            print(f"{label:58s} {value:12.3f} {unit:16s} target {target}{mark}")
    for label, name, base, target, check in RATIOS:
        if name not in runs or base not in runs:
            print(f"{label:58s} {'not run':>12s}   target {target}")
            missed += 1
            continue
        value = (runs[name]["cpu_time"] / runs[base]["cpu_time"] - 1) * 100
        ok = check is None or check(value)
        missed += 0 if ok else 1
        mark = "" if ok else "   MISSED"
        print(f"{label:58s} {value:+12.1f} {'%':16s} target {target}{mark}")
    for label, name, counter, base, base_counter, target, check in COUNTER_RATIOS:
        if name not in runs or base not in runs:
            print(f"{label:58s} {'not run':>12s}   target {target}")
            missed += 1
            continue
        value = runs[name][counter] / runs[base][base_counter]
        ok = check(value)
        missed += 0 if ok else 1
        mark = "" if ok else "   MISSED"
        print(f"{label:58s} {value:12.1f} {'x':16s} target {target}{mark}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
