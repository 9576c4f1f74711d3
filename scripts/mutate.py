#!/usr/bin/python3
"""A mutation check of the core: each mutant of a list is built and run
against the core's tests; a mutant no test notices is a gap in the tests.

    scripts/mutate.py                      every mutation of scripts/mutations.txt
    scripts/mutate.py --only ID [ID...]    some of them
    scripts/mutate.py --check              only whether every fragment is found once
    scripts/mutate.py --propose FILE [--sample N --seed S]
                                           proposals for FILE, in the list's format

The developer's tree is never touched: the tree (as it stands, or --rev REV)
is copied into a scratch folder inside it (build-mutate.*, ignored by git),
built there core-only, and removed at the end. The tests run with HOME and
TMPDIR inside that folder, so a mutant that writes where it should not, or
crashes before it cleans up, leaves nothing behind.
"""

import argparse
import dataclasses
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_LIST = os.path.join(HERE, "mutations.txt")
MAX_JOBS = 8


@dataclasses.dataclass
class Mutation:
    id: str
    file: str = ""
    find: str = ""
    into: str = ""
    note: str = ""
    equivalent: str = ""  # why no test can tell it from the original
    origin: str = ""  # where the list names it, for messages


class ListError(Exception):
    pass


# ---------------------------------------------------------------- the list

def parse_list(path):
    """Blocks of `[id]` and `key = value` lines; `#` starts a comment line.
    A value runs to the end of its line (trailing blanks dropped), so a
    fragment may hold any character; an empty `into` deletes the fragment."""
    mutations, current, seen = [], None, set()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            header = re.fullmatch(r"\[([^\]\s]+)\]\s*", line)
            if header:
                if header.group(1) in seen:
                    raise ListError(f"{where}: mutation {header.group(1)} is named twice")
                seen.add(header.group(1))
                current = Mutation(id=header.group(1), origin=where)
                mutations.append(current)
                continue
            field = re.fullmatch(r"(file|find|into|note|equivalent) =(?: (.*))?", line)
            if not field or current is None:
                raise ListError(f"{where}: expected [id] or file/find/into/note/equivalent = ..., got: {line}")
            setattr(current, field.group(1), (field.group(2) or "").rstrip())
    for m in mutations:
        if not m.file or not m.find:
            raise ListError(f"{m.origin}: mutation {m.id} needs a file and a find line")
        if m.find == m.into:
            raise ListError(f"{m.origin}: mutation {m.id} replaces its fragment by itself")
    return mutations


def locate(tree, m):
    """The line number of the fragment in the copy, or a plain reason why
    the mutation cannot be applied."""
    path = os.path.join(tree, m.file)
    if not os.path.isfile(path):
        return None, f"file {m.file} does not exist"
    text = read_bytes(path).decode("utf-8", "surrogateescape")
    count = text.count(m.find)
    if count == 0:
        return None, f"fragment not found in {m.file}: {m.find}"
    if count > 1:
        lines = [str(text.count("\n", 0, at) + 1) for at in find_all(text, m.find)]
        return None, f"fragment not unique in {m.file} ({count} times, lines {', '.join(lines)}): {m.find}"
    return text.count("\n", 0, text.index(m.find)) + 1, None


def find_all(text, fragment):
    at = text.find(fragment)
    while at >= 0:
        yield at
        at = text.find(fragment, at + 1)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- the copy

def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def repo_root():
    out = run(["git", "-C", HERE, "rev-parse", "--show-toplevel"])
    if out.returncode != 0:
        sys.exit("mutate: not inside a git tree: " + out.stdout.strip())
    return out.stdout.strip()


def copy_tree(root, dest, rev):
    """The tree as it stands (tracked and new files, not ignored ones), or
    the files of a revision."""
    os.makedirs(dest)
    if rev:
        archive = subprocess.Popen(["git", "-C", root, "archive", rev], stdout=subprocess.PIPE)
        untar = subprocess.run(["tar", "-x", "-C", dest], stdin=archive.stdout)
        archive.stdout.close()
        if archive.wait() != 0 or untar.returncode != 0:
            sys.exit(f"mutate: cannot take the files of {rev}")
        return
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            stdout=subprocess.PIPE, check=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        source = os.path.join(root, name)
        if not os.path.lexists(source):
            continue  # deleted in the tree but not yet in the index
        target = os.path.join(dest, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.islink(source):
            os.symlink(os.readlink(source), target)
        else:
            shutil.copy2(source, target)


class Scratch:
    def __init__(self, root, keep):
        self.path = tempfile.mkdtemp(prefix="build-mutate.", dir=root)
        self.keep = keep
        self.tree = os.path.join(self.path, "tree")
        self.build = os.path.join(self.path, "build")
        self.env = dict(os.environ)
        home = os.path.join(self.path, "home")
        tmp = os.path.join(self.path, "tmp")
        os.makedirs(home)
        os.makedirs(tmp)
        self.env.update(HOME=home, TMPDIR=tmp, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"))

    def remove(self):
        if self.keep:
            print(f"mutate: scratch folder kept: {self.path}")
        else:
            shutil.rmtree(self.path, ignore_errors=True)


# ---------------------------------------------------------------- build and test

TEST_LINE = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(.*?)\s+[\d.]+ sec\s*$")


def configure(scratch, jobs):
    out = run(["cmake", "-S", scratch.tree, "-B", scratch.build, "-G", "Ninja",
               "-DFERNWINK_CORE_ONLY=ON", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], env=scratch.env)
    if out.returncode != 0:
        sys.exit("mutate: cmake failed:\n" + out.stdout)
    if not build(scratch, jobs)[0]:
        sys.exit("mutate: the unchanged tree does not build:\n" + build(scratch, jobs)[1])


def build(scratch, jobs):
    out = run(["ninja", "-C", scratch.build, f"-j{jobs}"], env=scratch.env)
    return out.returncode == 0, out.stdout


def test(scratch, jobs, timeout, stop_early):
    """(tests run, failures in the order they ended); a test past its
    timeout counts as failed."""
    cmd = ["ctest", "--test-dir", scratch.build, f"-j{jobs}", "--timeout", str(timeout), "--no-tests=error"]
    if stop_early:
        cmd.append("--stop-on-failure")
    out = run(cmd, env=scratch.env, cwd=scratch.build)
    results = [TEST_LINE.match(line) for line in out.stdout.splitlines()]
    results = [r for r in results if r]
    failures = [f"{r.group(1)} ({r.group(2).strip('*').strip()})" for r in results if r.group(2) != "Passed"]
    if out.returncode != 0 and not failures:
        failures = ["ctest itself: " + out.stdout.strip().splitlines()[-1]]
    return len(results), failures, out.stdout


# ---------------------------------------------------------------- the check

def check(args):
    mutations = parse_list(args.list)
    if args.only:
        unknown = set(args.only) - {m.id for m in mutations}
        if unknown:
            sys.exit("mutate: no such mutation: " + ", ".join(sorted(unknown)))
        mutations = [m for m in mutations if m.id in args.only]
    root = repo_root()
    started = time.monotonic()
    scratch = Scratch(root, args.keep)
    try:
        copy_tree(root, scratch.tree, args.rev)
        invalid = []
        placed = []
        for m in mutations:
            line, problem = locate(scratch.tree, m)
            if problem:
                invalid.append((m, problem))
                print(f"INVALID   {m.id}: {problem}")
            else:
                placed.append((m, line))
        if args.check_only:
            print(f"{len(placed)} mutations apply, {len(invalid)} do not")
            return 2 if invalid else 0

        print(f"mutate: building the core in {scratch.path}", flush=True)
        configure(scratch, args.jobs)
        count, failures, output = test(scratch, args.jobs, args.timeout, stop_early=False)
        if failures:
            print(output)
            sys.exit("mutate: the unchanged tree fails its tests: " + ", ".join(failures))
        print(f"mutate: {count} tests pass on the unchanged tree; {len(placed)} mutants", flush=True)

        killed, survived, unbuilt, equivalent, misjudged = [], [], [], [], []
        for n, (m, line) in enumerate(placed, 1):
            path = os.path.join(scratch.tree, m.file)
            original = read_bytes(path)
            text = original.decode("utf-8", "surrogateescape")
            write_bytes(path, text.replace(m.find, m.into, 1).encode("utf-8", "surrogateescape"))
            try:
                built, _ = build(scratch, args.jobs)
                if not built:
                    verdict = "DID NOT BUILD"
                    unbuilt.append(m)
                else:
                    _, failures, _ = test(scratch, args.jobs, args.timeout, stop_early=True)
                    if failures:
                        verdict = "killed by " + failures[0]
                        if m.equivalent:
                            verdict += " (listed as equivalent: it is not)"
                            misjudged.append(m)
                        killed.append(m)
                    elif m.equivalent:
                        verdict = "survived, equivalent"
                        equivalent.append(m)
                    else:
                        verdict = "SURVIVED"
                        survived.append((m, line))
            finally:
                write_bytes(path, original)
            print(f"[{n}/{len(placed)}] {m.id} ({m.file}:{line}): {verdict}", flush=True)

        elapsed = time.monotonic() - started
        print()
        print(f"killed {len(killed)}, survived {len(survived)}, equivalent {len(equivalent)}, "
              f"did not build {len(unbuilt)}, invalid {len(invalid)}, of {len(mutations)} in {elapsed:.0f} s")
        for m, line in survived:
            print(f"SURVIVED  {m.id}  {m.file}:{line}")
            print(f"          {m.find}  ->  {m.into or '(removed)'}")
            if m.note:
                print(f"          {m.note}")
        for m in equivalent:
            print(f"EQUIVAL.  {m.id}  {m.equivalent}")
        for m in misjudged:
            print(f"KILLED    {m.id}  though listed as equivalent: remove its equivalent line")
        for m in unbuilt:
            print(f"UNBUILT   {m.id}  {m.file}")
        for m, problem in invalid:
            print(f"INVALID   {m.id}  {problem}")
        return 1 if survived or misjudged else (2 if invalid or unbuilt else 0)
    finally:
        scratch.remove()


# ---------------------------------------------------------------- proposals

OPERATORS = [(" <= ", " < "), (" >= ", " > "), (" < ", " <= "), (" > ", " >= "),
             (" == ", " != "), (" != ", " == "), (" && ", " || "), (" || ", " && "),
             (" + ", " - "), (" - ", " + "), (" += ", " -= "), (" -= ", " += "),
             ("(!", "("), ("true", "false"), ("false", "true")]
NUMBER = re.compile(r"(?<![\w.])\d+(?![\w.])")
STATEMENT = re.compile(r"^[A-Za-z_][\w]*(?:(?:\.|->|::)[A-Za-z_]\w*)*(?:\(.*\)| (?:=|\+=|-=) .*);$")


def mask(text):
    """The text with string and character literals and comments blanked
    (same length), so that operators are looked for in code only."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
        elif c in "\"'":
            end = i + 1
            while end < n and text[end] != c and text[end] != "\n":
                end += 2 if text[end] == "\\" else 1
            end = min(end + 1, n)
        else:
            out.append(c)
            i += 1
            continue
        out.append("".join(ch if ch == "\n" else "\0" for ch in text[i:end]))
        i = end
    return "".join(out)


def unique_fragment(text, line_start, line_end, start, end):
    """The smallest span of whole words of the line around [start, end)
    that occurs once in the text, without blanks at its ends."""
    while start > line_start and not text[start - 1].isspace():
        start -= 1
    while end < line_end and not text[end].isspace():
        end += 1
    while True:
        inner_start, inner_end = start, end
        while inner_start < inner_end and text[inner_start].isspace():
            inner_start += 1
        while inner_end > inner_start and text[inner_end - 1].isspace():
            inner_end -= 1
        if inner_start < inner_end and text.count(text[inner_start:inner_end]) == 1:
            return inner_start, inner_end
        if start == line_start and end == line_end:
            return None
        # One more word on each side.
        while start > line_start and text[start - 1].isspace():
            start -= 1
        while start > line_start and not text[start - 1].isspace():
            start -= 1
        while end < line_end and text[end].isspace():
            end += 1
        while end < line_end and not text[end].isspace():
            end += 1


def proposals(path, relative):
    text = read_bytes(path).decode("utf-8", "surrogateescape")
    masked = mask(text)
    found, offset = [], 0
    for number, line in enumerate(text.split("\n"), 1):
        line_start, line_end = offset, offset + len(line)
        offset = line_end + 1
        code = masked[line_start:line_end]
        stripped = code.strip()
        if not stripped or stripped.startswith("#"):
            continue
        changes = []
        for old, new in OPERATORS:
            for at in find_all(code, old):
                if old.isalpha() and (code[at - 1:at].isalnum() or code[at + len(old):at + len(old) + 1].isalnum()):
                    continue
                changes.append((at, at + len(old), new, f"{old.strip()} -> {new.strip()}"))
        for match in NUMBER.finditer(code):
            value = int(match.group())
            for other in {value + 1, value - 1} - {-1}:
                changes.append((match.start(), match.end(), str(other), f"{value} -> {other}"))
        if STATEMENT.match(stripped) and not stripped.startswith("return"):
            at = len(line) - len(line.lstrip())
            changes.append((at, len(line.rstrip()), "", "statement dropped"))
        for start, end, new, what in changes:
            span = unique_fragment(text, line_start, line_end, line_start + start, line_start + end)
            if not span:
                continue
            fragment = text[span[0]:span[1]]
            rel = line_start + start - span[0]
            into = fragment[:rel] + new + fragment[rel + end - start:]
            if fragment == into:
                continue
            found.append(Mutation(id=f"{os.path.basename(relative).split('.')[0]}.{number}.{len(found) + 1}",
                                  file=relative, find=fragment, into=into, note=f"line {number}: {what}"))
    return found


def propose(args):
    root = repo_root()
    path = os.path.abspath(args.propose)
    relative = os.path.relpath(path, root)
    if not os.path.isfile(path):
        sys.exit(f"mutate: no such file: {args.propose}")
    found = proposals(path, relative)
    if args.sample is not None:
        found = random.Random(args.seed).sample(found, min(args.sample, len(found)))
    for m in found:
        print(f"[{m.id}]\nfile = {m.file}\nfind = {m.find}\ninto = {m.into}\nnote = {m.note}\n")
    print(f"# {len(found)} proposals for {relative}", file=sys.stderr)
    return 0


def interrupted(*_):
    # A termination ends the run through the clean-up, as Ctrl-C does.
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", default=DEFAULT_LIST, help="the list of mutations (default: %(default)s)")
    parser.add_argument("--only", nargs="+", metavar="ID", help="run only these mutations")
    parser.add_argument("--check", dest="check_only", action="store_true",
                        help="only tell whether every mutation applies")
    parser.add_argument("--rev", help="mutate this revision instead of the tree as it stands")
    parser.add_argument("--jobs", "-j", type=int, default=MAX_JOBS, help="build and test jobs, at most 8")
    parser.add_argument("--timeout", type=int, default=20, help="seconds a test may run (default: %(default)s)")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    parser.add_argument("--propose", metavar="FILE", help="print proposed mutations of FILE")
    parser.add_argument("--sample", type=int, metavar="N", help="with --propose: N of them at random")
    parser.add_argument("--seed", type=int, default=0, help="with --sample: the random seed")
    args = parser.parse_args()
    args.jobs = max(1, min(args.jobs, MAX_JOBS))
    signal.signal(signal.SIGTERM, interrupted)
    try:
        return propose(args) if args.propose else check(args)
    except ListError as error:
        print(f"mutate: {error}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print("mutate: interrupted", file=sys.stderr)
        return 130


if __name__ == "__main__":
    sys.exit(main())
