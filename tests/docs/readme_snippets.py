#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds every ```cpp and ```cmake block of README.md against the Ballrun
package of a build tree, each inside the smallest frame it needs.

A cpp block:
- Its #include lines go to the top of a file that already includes
  <QtWidgets> and <ballrun/runwatch.h>.
- A block with a line that starts a definition at file level (a function such
  as main, a class, a struct, a namespace or a template) is a file of its own.
- Any other block is a run of statements. They become the body of a function
  with what a host has at hand when it sets up a panel:
      QWidget *parentWidget, QBoxLayout *layout, QMainWindow *window,
      Runwatch *panel
  in a scope of their own, so the block may declare any of these names itself.
- Each block is a program linked against Ballrun::Ballrun (with an empty
  main() unless the block has one), with -Wall -Wextra -Wpedantic -Werror:
  a member the library does not export fails to link. A class with Q_OBJECT
  goes through moc. Compiler messages name README.md and the block's lines.

A cmake block:
- comes after cmake_minimum_required(), project() and C++17, in a folder that
  also holds main.cpp (a program that shows a panel, or the form
  mainwindow.ui when uic compiles it) and mainwindow.ui (a main window holding
  a panel named "panel");
- is preceded by add_executable(myhost main.cpp) unless it adds myhost itself;
- is configured and built.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

FENCE = re.compile(r"^```(cpp|cmake)\b[^\n]*\n(.*?)^```[ \t]*$", re.MULTILINE | re.DOTALL)
INCLUDE = re.compile(r"^\s*#\s*include\b")
FILE_LEVEL = re.compile(
    r"^(?:class|struct|namespace|template)\b"
    r"|^(?!(?:if|else|for|while|switch|return|do)\b)(?:[\w:<>]+[\s*&]+)+[\w:~]+\s*\([^;]*\)\s*(?:const\s*)?\{?\s*$")
PARAMETERS = ("QWidget *parentWidget", "QBoxLayout *layout", "QMainWindow *window", "Runwatch *panel")


def blocks(readme):
    """(language, first line of code in README.md, code) for each block."""
    text = readme.read_text(encoding="utf-8")
    for match in FENCE.finditer(text):
        first_line = text.count("\n", 0, match.start(2)) + 1
        yield match.group(1), first_line, match.group(2)


def cpp_source(name, readme, first_line, code):
    lines = code.splitlines()
    includes = [line for line in lines if INCLUDE.match(line)]
    # Blank lines where the includes stood keep the block's line numbers.
    body = "\n".join("" if INCLUDE.match(line) else line for line in lines)
    head = ["#include <QtWidgets>", "#include <ballrun/runwatch.h>", *includes, ""]
    place = f'#line {first_line} "{readme}"'
    if any(FILE_LEVEL.match(line) for line in lines):
        source = head + [place, body, "#line 1 \"frame\""]
    else:
        parameters = ", ".join(f"[[maybe_unused]] {parameter}" for parameter in PARAMETERS)
        source = head + [f"void readme_snippet({parameters});",
                         f"void readme_snippet({parameters})", "{", "{",
                         place, body, "#line 1 \"frame\"", "}", "}"]
    if not re.search(r"\bint\s+main\s*\(", code):
        source.append("int main() { return 0; }")
    if "Q_OBJECT" in code:
        source.append(f'#include "{name}.moc"')
    return "\n".join(source) + "\n"


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        print(result.stdout)
    return result.returncode == 0


def configure_and_build(source, build, arguments):
    configure = ["cmake", "-S", str(source), "-B", str(build), "-G", arguments.generator,
                 f"-DCMAKE_CXX_COMPILER={arguments.cxx_compiler}", f"-DBallrun_DIR={arguments.ballrun_dir}",
                 f"-DCMAKE_CXX_FLAGS={arguments.cxx_flags}", f"-DCMAKE_EXE_LINKER_FLAGS={arguments.linker_flags}"]
    build_command = ["cmake", "--build", str(build)]
    if arguments.generator == "Ninja":
        build_command += ["--", "-k", "0"]
    return run(configure) and run(build_command)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--readme", type=pathlib.Path, required=True)
    parser.add_argument("--frame", type=pathlib.Path, required=True, help="folder of main.cpp and mainwindow.ui")
    parser.add_argument("--work-dir", type=pathlib.Path, required=True)
    parser.add_argument("--ballrun-dir", required=True, help="folder of BallrunConfig.cmake")
    parser.add_argument("--generator", default="Ninja")
    parser.add_argument("--cxx-compiler", default="c++")
    parser.add_argument("--cxx-flags", default="")
    parser.add_argument("--linker-flags", default="")
    arguments = parser.parse_args()

    readme = arguments.readme.resolve()
    work = arguments.work_dir
    shutil.rmtree(work, ignore_errors=True)
    cpp_dir = work / "cpp"
    cpp_dir.mkdir(parents=True)

    snippets = []
    ok = True
    for language, first_line, code in blocks(readme):
        name = f"readme_line_{first_line}"
        if language == "cpp":
            (cpp_dir / f"{name}.cpp").write_text(cpp_source(name, readme, first_line, code), encoding="utf-8")
            snippets.append(name)
            continue
        folder = work / name
        shutil.copytree(arguments.frame, folder)
        adds_host = re.search(r"add_executable\s*\(\s*myhost\b", code)
        (folder / "CMakeLists.txt").write_text(
            "cmake_minimum_required(VERSION 3.22)\n"
            "project(ReadmeSnippet LANGUAGES CXX)\n"
            "set(CMAKE_CXX_STANDARD 17)\n"
            "set(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
            "set(CMAKE_CXX_EXTENSIONS OFF)\n"
            + ("" if adds_host else "add_executable(myhost main.cpp)\n") + code, encoding="utf-8")
        what = f"the cmake block at {readme}:{first_line}"
        built = configure_and_build(folder, work / f"{name}-build", arguments)
        print(f"{'built' if built else 'FAILED'}: {what}")
        ok = ok and built

    (cpp_dir / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.22)\n"
        "project(ReadmeSnippets LANGUAGES CXX)\n"
        "set(CMAKE_CXX_STANDARD 17)\n"
        "set(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
            "set(CMAKE_CXX_EXTENSIONS OFF)\n"
        "set(CMAKE_AUTOMOC ON)\n"
        "find_package(Ballrun REQUIRED)\n"
        "add_compile_options(-Wall -Wextra -Wpedantic -Werror)\n"
        f"foreach(snippet IN ITEMS {' '.join(snippets)})\n"
        "    add_executable(${snippet} ${snippet}.cpp)\n"
        "    target_link_libraries(${snippet} PRIVATE Ballrun::Ballrun)\n"
        "endforeach()\n", encoding="utf-8")
    what = f"the cpp blocks at {readme}: lines {', '.join(s.rsplit('_', 1)[1] for s in snippets)}"
    built = configure_and_build(cpp_dir, work / "cpp-build", arguments)
    print(f"{'built' if built else 'FAILED'}: {what}")
    ok = ok and built
    if not snippets:
        print("README.md has no cpp block", file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
