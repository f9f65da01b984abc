#!/usr/bin/env python3
"""Compares what a GoogleTest binary ran with what it lists, for tests/run_test.sh. Usage:

    GTestReport.py LISTED RESULT

LISTED is the XML report of `--gtest_list_tests` with the run's filter, RESULT the XML report
of the run (--gtest_output=xml:RESULT); RESULT may be missing, as when the program ended before
its end. Prints one line for each listed case that did not pass: CASE<TAB>KIND<TAB>REASON, KIND
one of
  skipped  the case skipped (REASON: its message), is disabled, or a global set-up skipped it;
  failed   the report holds a failure of the case (REASON: its first line);
  missing  the case has no result: the program ended before the report was written, or it
           left the case out.
Ends with 2 when LISTED cannot be read, with 3 when it lists no case (the filter selects none, so
nothing ran).
"""
import sys
import xml.etree.ElementTree as ElementTree

DISABLED = "disabled (its name begins with DISABLED_)"
NOT_STARTED = "skipped by a global set-up before it ran (the test's output holds the message)"
NO_REASON = "(no reason given)"
TRACE = "\nGoogle Test trace:"


def cases(root):
    """Each case of a report as SUITE.NAME with its element, in the report's order."""
    for suite in root.iter("testsuite"):
        for case in suite.iter("testcase"):
            yield suite.get("name") + "." + case.get("name"), case


def message(element):
    """A failure's or a skip's message: its text after the location line, without the traces of
    SCOPED_TRACE, on one line."""
    text = (element.text or "").split("\n", 1)
    text = text[1] if len(text) > 1 else ""
    text = text.split(TRACE, 1)[0]
    return " ".join(line.strip() for line in text.splitlines() if line.strip())


def verdict(case):
    """KIND and REASON of a case of the run's report; None when it passed."""
    failure = case.find("failure")
    if failure is not None:
        return "failed", message(failure) or NO_REASON
    if case.get("result") == "suppressed":
        return "skipped", DISABLED
    skip = case.find("skipped")
    if case.get("result") == "skipped" or skip is not None:
        return "skipped", (message(skip) if skip is not None else "") or NO_REASON
    # A case that never started keeps the start time 0, the epoch, in any time zone 1969 or 1970:
    # so it shows where a global set-up skipped and so no case ran.
    if int(case.get("timestamp", "9999")[:4] or "9999") <= 1970:
        return "skipped", NOT_STARTED
    return None


def main(listed_path, result_path):
    try:
        listed = [name for name, _ in cases(ElementTree.parse(listed_path).getroot())]
    except (OSError, ElementTree.ParseError) as error:
        print(f"GTestReport.py: cannot read the listing {listed_path}: {error}", file=sys.stderr)
        return 2
    if not listed:
        print(f"GTestReport.py: no case is listed for the filter: nothing ran", file=sys.stderr)
        return 3
    try:
        ran = dict(cases(ElementTree.parse(result_path).getroot()))
        absent = "not in the report"
    except (OSError, ElementTree.ParseError):
        ran = {}
        absent = "no result: the program ended before its report was written"
    for name in listed:
        if name not in ran:
            print(f"{name}\tmissing\t{absent}")
            continue
        found = verdict(ran[name])
        if found:
            print(f"{name}\t{found[0]}\t{found[1]}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
