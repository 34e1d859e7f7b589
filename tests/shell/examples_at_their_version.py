#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds each installed example against a package that is only just new
enough for it: the version its find_package(Ballrun X.Y) asks for.

The build is installed (the core, runtime and development components) into a
prefix; a copy of that prefix is then made to look like release X.Y: its
package version files claim X.Y.0, and its public headers lose every
declaration whose comment says \\since a later version. Against that copy
each example
- configures and builds: it uses nothing newer than it asks for;
- fails to configure when it asks for the next minor version: the copy
  really claims X.Y;
- and, asking for the minor version before X.Y against a copy of that
  version, fails to build: it asks for no more than it needs.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

SINCE = re.compile(r"\\since\s+(\d+)\.(\d+)")
ASKED = re.compile(r"find_package\(\s*Ballrun\s+(\d+)\.(\d+)")
QML_ASKED = re.compile(r"^import\s+Ballrun\s+(\d+)\.(\d+)\s*$", re.MULTILINE)
MACRO_LINE = re.compile(r"^\s*Q_[A-Z_]+\(.*\)\s*$")
ENUM_NAME = re.compile(r"^\s*enum\s+(?:class\s+|struct\s+)?(\w+)")


def text_of(version):
    return "%d.%d" % version


def header_as_of(text, version):
    """The header as release `version` had it: a declaration whose comment
    says \\since a later version is left out, with the Q_ENUM of an enum left
    out."""
    kept = []
    newer_since = False
    skipping = False
    depth = 0
    dropped_enums = []
    for line in text.split("\n"):
        stripped = line.strip()
        if skipping:
            depth += line.count("{") - line.count("}")
            if depth == 0 and stripped.endswith(";"):
                skipping = False
            continue
        is_comment = stripped.startswith(("//", "/*", "*")) or stripped.endswith("*/")
        if is_comment:
            match = SINCE.search(line)
            if match:
                newer_since = (int(match.group(1)), int(match.group(2))) > version
            kept.append(line)
            continue
        if not stripped or stripped in {"public:", "protected:", "private:", "public Q_SLOTS:", "Q_SIGNALS:"}:
            kept.append(line)
            continue
        if re.match(r"^\s*Q_(ENUM|FLAG)\((\w+)\)", line) and re.search(r"\((\w+)\)", line).group(1) in dropped_enums:
            continue
        if newer_since:
            newer_since = False
            enum = ENUM_NAME.match(line)
            if enum:
                dropped_enums.append(enum.group(1))
            depth = line.count("{") - line.count("}")
            single = MACRO_LINE.match(line) or (depth == 0 and stripped.endswith(";"))
            skipping = not single
            continue
        kept.append(line)
    return "\n".join(kept)


def run(command, expect_success=True):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if (result.returncode == 0) != expect_success:
        print(result.stdout)
    return result.returncode == 0


def package_as_of(prefix, copy, version, project_version):
    """A copy of the installed prefix that claims to be release `version`."""
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(prefix, copy, symlinks=True)
    claimed = text_of(version) + ".0"
    for version_file in copy.glob("lib*/**/cmake/*/*ConfigVersion.cmake"):
        text = version_file.read_text(encoding="utf-8")
        version_file.write_text(text.replace('"%s"' % project_version, '"%s"' % claimed), encoding="utf-8")
    for header in copy.glob("include/ballrun/*.h"):
        header.write_text(header_as_of(header.read_text(encoding="utf-8"), version), encoding="utf-8")


def example_asking(source, target, version):
    """A copy of an example that asks for `version` instead."""
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target)
    cmake_lists = target / "CMakeLists.txt"
    text = ASKED.sub("find_package(Ballrun " + text_of(version), cmake_lists.read_text(encoding="utf-8"))
    cmake_lists.write_text(text, encoding="utf-8")
    return target


def configure(source, build, prefix, arguments):
    shutil.rmtree(build, ignore_errors=True)
    return ["cmake", "-S", str(source), "-B", str(build), "-G", arguments.generator,
            f"-DCMAKE_CXX_COMPILER={arguments.cxx_compiler}", f"-DCMAKE_PREFIX_PATH={prefix}",
            "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF",
            f"-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror {arguments.cxx_flags}",
            f"-DCMAKE_EXE_LINKER_FLAGS={arguments.linker_flags}"]


def qml_import_version(example):
    """The version of the QML module Ballrun that an example's QML imports, or None."""
    for qml in example.glob("*.qml"):
        asked = QML_ASKED.search(qml.read_text(encoding="utf-8"))
        if asked:
            return (int(asked.group(1)), int(asked.group(2)))
    return None


def check_example(example, prefix, work, arguments):
    asked_text = ASKED.search((example / "CMakeLists.txt").read_text(encoding="utf-8"))
    qml_asked = qml_import_version(example)
    if not asked_text and qml_asked:
        # A QML host links no Ballrun library: it asks for the module's
        # version in its import, and the module came with 1.3.
        ok = qml_asked == (1, 3)
        print(f"{'asks' if ok else 'FAILED: asks'} for the QML module Ballrun {text_of(qml_asked)}: {example.name}")
        return ok
    if not asked_text:
        print(f"FAILED: {example.name} asks for no version of Ballrun")
        return False
    asked = (int(asked_text.group(1)), int(asked_text.group(2)))
    ok = True

    package = work / f"package-{text_of(asked)}"
    package_as_of(prefix, package, asked, arguments.version)
    build = work / f"{example.name}-{text_of(asked)}"
    built = run(configure(example, build, package, arguments)) and run(["cmake", "--build", str(build)])
    print(f"{'built' if built else 'FAILED'}: {example.name} against a package of {text_of(asked)}")
    ok = ok and built

    later = (asked[0], asked[1] + 1)
    source = example_asking(example, work / f"{example.name}-asking-{text_of(later)}", later)
    refused = not run(configure(source, work / f"{source.name}-build", package, arguments), expect_success=False)
    print(f"{'refused' if refused else 'FAILED, accepted'}: {example.name} asking {text_of(later)} "
          f"of a package of {text_of(asked)}")
    ok = ok and refused

    if asked[1] > 0:
        earlier = (asked[0], asked[1] - 1)
        older = work / f"package-{text_of(earlier)}"
        package_as_of(prefix, older, earlier, arguments.version)
        source = example_asking(example, work / f"{example.name}-asking-{text_of(earlier)}", earlier)
        build = work / f"{source.name}-build"
        failed = not (run(configure(source, build, older, arguments))
                      and run(["cmake", "--build", str(build)], expect_success=False))
        print(f"{'fails to build' if failed else 'FAILED, built'}: {example.name} against a package of "
              f"{text_of(earlier)}, so {text_of(asked)} is what it needs")
        ok = ok and failed
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--work-dir", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True, help="the project's version, as the package states it")
    parser.add_argument("--generator", default="Ninja")
    parser.add_argument("--cxx-compiler", default="c++")
    parser.add_argument("--cxx-flags", default="")
    parser.add_argument("--linker-flags", default="")
    arguments = parser.parse_args()

    work = arguments.work_dir.resolve()
    shutil.rmtree(work, ignore_errors=True)
    prefix = work / "prefix"
    # By component, so that this install's manifests are not the ones the
    # uninstall test reads.
    for component in ("core", "runtime", "development"):
        if not run(["cmake", "--install", arguments.build_dir, "--prefix", str(prefix), "--component", component]):
            return 1

    examples = sorted(path.parent for path in (prefix / "share/doc/libballrun-dev/examples").glob("*/CMakeLists.txt"))
    if not examples:
        print("FAILED: no example installed")
        return 1
    results = [check_example(example, prefix, work, arguments) for example in examples]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
