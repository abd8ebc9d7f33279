#!/usr/bin/env python3
"""Forms the unity-build batches so that no two files of a batch give one file-local name.

The build compiles each target's sources in batches (unity build): several .cpp files become one
translation unit, so a helper in the anonymous namespace (or a `static` one) of one file would meet
the same name in another file of its batch. Short local names (`Build`, `Button`, `Row`) are right
where they stand, so rather than renaming them the batches are formed around them: files are taken
in path order (neighbours share headers, which is what a batch saves) and each goes into the first
open batch none of whose files gives one of its names.

  --cmake-groups N [--test-batch M]
                     prints "target|file|group" lines for CMake: batches of at most N files, of M for
                     the test suites (smaller, so that one suite's batches compile side by side)
  (no option)        lists the names given in more than one file of a target (for reading)

A light scan, not a compiler: comments, strings and preprocessor lines are dropped, braces are
tracked, and the names declared directly inside an anonymous namespace (functions, variables,
types, aliases) or declared `static` at namespace scope are collected.
Standard library only, so it runs before anything is built.
"""

import argparse
import collections
import os
import re
import sys

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "thread_local", "volatile",
    "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double", "void", "auto", "typename",
    "template", "return", "struct", "class", "enum", "union", "using", "namespace", "operator", "decltype",
    "noexcept", "override", "final", "mutable", "virtual", "explicit", "friend", "typedef", "requires",
}


def strip(text):
    """Drops comments, string and character literals (kept as empty quotes) and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
            continue
        if c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                close = ")" + m.group(1) + '"'
                end = text.find(close, i + m.end())
                i = n if end < 0 else end + len(close)
                out.append('""')
                continue
        if c in "\"'":
            # A digit separator is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope statement declares, or None."""
    s = " ".join(statement.split())
    s = re.sub(r"^template\s*<.*?>\s*(?=[A-Za-z_])", "", s)
    s = re.sub(r"\[\[.*?\]\]", "", s).strip()
    if not s or s.startswith(("using namespace", "static_assert", "friend ", "extern ")):
        return None
    m = re.match(r"(?:enum\s+(?:class|struct)\s+|enum\s+|struct\s+|class\s+|union\s+)(" + IDENT + r")", s)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(" + IDENT + r")\s*=", s)
    if m:
        return m.group(1)
    if s.startswith(("using ", "typedef ")):
        return None
    # A function: the identifier before the first parenthesis at depth 0 (operators are skipped).
    depth = 0
    for k, ch in enumerate(s):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth = max(0, depth - 1)
        elif ch in "=[{;" and depth == 0:
            break
        elif ch == "(" and depth == 0:
            head = s[:k].rstrip()
            if re.search(r"operator\s*\S*$", head):
                return None
            m = re.search(r"(" + IDENT + r")$", head)
            if m and m.group(1) not in KEYWORDS:
                return m.group(1)
            return None
    # A variable: the last identifier before '=', '[', '{' or the end.
    m = re.match(r"([^=\[{;(]*)", s)
    head = m.group(1).rstrip() if m else ""
    m = re.search(r"(" + IDENT + r")$", head)
    if m and m.group(1) not in KEYWORDS and len(head.split()) >= 2:
        return m.group(1)
    return None


def declarations(text):
    """Names declared at namespace scope: (qualified name, file-local?, line).

    Member definitions (`Foo::Bar(...)`) declare nothing new and are skipped."""
    code = strip(text)
    found = []
    stack = []  # per open brace: ('anon', None), ('ns', name) or ('block', None)
    statement_start = 0
    line_of = lambda pos: code.count("\n", 0, pos) + 1
    i, n = 0, len(code)

    def take(stmt, pos):
        if not all(kind in ("anon", "ns") for kind, _ in stack):
            return
        flat = " ".join(stmt.split())
        name = declared_name(stmt)
        if not name or name.isupper() or name.startswith(("TEST", "INSTANTIATE_", "BENCHMARK")):
            return
        if re.search(r"::\s*~?" + name + r"\s*(<[^(]*>)?\s*\(", flat) or re.search(r"::\s*" + name + r"\s*[=;{\[]", flat):
            return
        in_anon = any(kind == "anon" for kind, _ in stack)
        is_static = re.match(r"(template\s*<.*?>\s*)?(inline\s+|constexpr\s+)*static\b", flat)
        # A const variable at namespace scope has internal linkage too.
        is_const = not re.search(r"\(", flat.split("=")[0]) and re.match(r"(static\s+)?(inline\s+)?(constexpr|const)\b", flat) \
            and not flat.startswith(("inline", "extern"))
        path = "::".join(ns for kind, ns in stack if kind == "ns")
        found.append(((path + "::" if path else "") + name, bool(in_anon or is_static or is_const), line_of(pos)))

    paren = 0
    while i < n:
        c = code[i]
        if c == "(":
            paren += 1
        elif c == ")":
            paren = max(0, paren - 1)
        elif c == ";" and paren == 0:
            take(code[statement_start:i], statement_start)
            statement_start = i + 1
        elif c == "{" and paren == 0:
            head = code[statement_start:i]
            flat = " ".join(head.split())
            named = re.search(r"(?:^|\s)(?:inline\s+)?namespace\s+([A-Za-z_][\w:]*)\s*$", flat)
            if re.search(r"(?:^|\s)namespace$", flat) or flat == "namespace":
                stack.append(("anon", None))
                statement_start = i + 1
            elif named:
                stack.append(("ns", named.group(1)))
                statement_start = i + 1
            elif re.search(r'extern\s*""\s*$', flat):
                stack.append(("ns", ""))
                statement_start = i + 1
            else:
                # A definition's body (function, class, initializer): declares at most one name.
                take(head, statement_start)
                depth = 1
                j = i + 1
                while j < n and depth:
                    if code[j] == "{":
                        depth += 1
                    elif code[j] == "}":
                        depth -= 1
                    j += 1
                i = j
                # `struct X {...} x;` or `int a[] = {...};` end at their semicolon.
                k = i
                while k < n and code[k].isspace():
                    k += 1
                statement_start = k + 1 if k < n and code[k] == ";" else i
                if k < n and code[k] == ";":
                    i = k + 1
                continue
        elif c == "}" and paren == 0:
            if stack:
                stack.pop()
            statement_start = i + 1
        i += 1
    return [(q.replace("::::", "::"), local, line) for q, local, line in found]


def local_names(text):
    """File-local names (for the listing): (name, line)."""
    return [(q, line) for q, local, line in declarations(text) if local]


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


class Project:
    """Each source's own names and the names its project headers declare, headers followed through."""

    def __init__(self, root):
        self.roots = [os.path.join(root, "src"), os.path.join(root, "tests"), root]
        self._decls = {}
        self._includes = {}
        self._closure = {}

    def _read(self, path):
        with open(path, encoding="utf-8", errors="replace") as handle:
            return handle.read()

    def decls(self, path):
        if path not in self._decls:
            # Bare names: a `using namespace` in one file of a batch brings a namespace's names into
            # the scope of every file after it, so namespaces keep nothing apart.
            self._decls[path] = {q.rsplit("::", 1)[-1] for q, _, _ in declarations(self._read(path))}
        return self._decls[path]

    def includes(self, path):
        if path not in self._includes:
            found = []
            for name in INCLUDE.findall(self._read(path)):
                for base in [os.path.dirname(path)] + self.roots:
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
                        break
            self._includes[path] = found
        return self._includes[path]

    def headers(self, path):
        """The project headers a file reaches, transitively."""
        if path not in self._closure:
            seen, todo = set(), list(self.includes(path))
            while todo:
                h = todo.pop()
                if h not in seen:
                    seen.add(h)
                    todo.extend(self.includes(h))
            self._closure[path] = seen
        return self._closure[path]

    def header_names(self, path):
        names = set()
        for h in self.headers(path):
            names |= self.decls(h)
        return names


def targets(root):
    """Target name -> its .cpp files, as the build forms them."""
    def cpp_under(folder, exclude=None):
        found = []
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames.sort()
            if exclude and os.path.abspath(dirpath).startswith(os.path.abspath(exclude)):
                continue
            found += [os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(".cpp")]
        return found

    src = os.path.join(root, "src")
    tests = os.path.join(root, "tests")
    result = {
        "platform": cpp_under(os.path.join(src, "Platform")),
        "game": cpp_under(src, exclude=os.path.join(src, "Platform")),
    }
    support = [os.path.join(tests, "support", f) for f in sorted(os.listdir(os.path.join(tests, "support")))
               if f.endswith(".cpp")] if os.path.isdir(os.path.join(tests, "support")) else []
    if os.path.isdir(tests):
        for area in sorted(os.listdir(tests)):
            folder = os.path.join(tests, area)
            if os.path.isdir(folder) and area not in ("fixtures", "support"):
                files = cpp_under(folder)
                if files:
                    result[area.lower() + "_tests"] = files + support
    return result


def batches(files, size, project):
    """Greedy batches in path order. A file joins the first open batch where none of its own names
    meets a name of another file there, nor a name of a header only the other file includes."""
    own = {f: project.decls(f) for f in files}
    heads = {f: project.header_names(f) for f in files}

    def clash(a, b):
        return bool(own[a] & own[b]) or bool(own[a] & (heads[b] - heads[a])) or bool(own[b] & (heads[a] - heads[b]))

    open_batches, closed = [], []
    for f in files:
        for batch in open_batches:
            if not any(clash(f, g) for g in batch):
                batch.append(f)
                if len(batch) >= size:
                    open_batches.remove(batch)
                    closed.append(batch)
                break
        else:
            open_batches.append([f])
    return closed + open_batches


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--cmake-groups", type=int, metavar="N")
    parser.add_argument("--test-batch", type=int, metavar="M")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.cmake_groups:
        project = Project(root)
        for target, files in targets(root).items():
            size = args.test_batch if args.test_batch and target.endswith("_tests") else args.cmake_groups
            for number, batch in enumerate(batches([f for f in files if "/tests/support/" not in f], size, project)):
                for f in batch:
                    print(f"{target}|{f}|{target}_{number}")
        return 0
    faults = 0
    for target, files in targets(root).items():
        where = collections.defaultdict(list)
        for f in files:
            with open(f, encoding="utf-8", errors="replace") as handle:
                seen = set()
                for name, line in local_names(handle.read()):
                    if name not in seen:
                        seen.add(name)
                        where[name].append((os.path.relpath(f, root), line))
        for name, places in sorted(where.items()):
            if len(places) > 1:
                faults += 1
                print(f"{target}: '{name}' is file-local in {len(places)} files: " +
                      ", ".join(f"{p}:{l}" for p, l in places))
    print(f"check-unity: {faults} file-local name(s) given in more than one file of a target; "
          "the batches keep such files apart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
