#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gives the Qt help project that Doxygen wrote the keywords Qt's own help
files have: every documented class, member, enum and enum value under its
qualified C++ name ("Runwatch", "Runwatch::start", "Runwatch::Stepped"),
which is what Qt Creator's F1 and QHelpEngineCore::documentsForIdentifier()
look up, and what Assistant's index lists.

Doxygen's own keywords carry unqualified names ("start()", "Reset") and ids
with a hash appended, which no identifier matches. This script replaces
them with keywords made from Doxygen's XML output, so any class documented
later is covered without change.

Usage: qualify_help_keywords.py <doxygen xml folder> <index.qhp>
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from xml.sax.saxutils import quoteattr

# The compounds whose members a host names in code.
SCOPE_KINDS = {"class", "struct", "union", "namespace"}
# The members worth a keyword; friends and private members are not.
MEMBER_KINDS = {"function", "slot", "signal", "property", "enum", "typedef", "variable"}
VISIBLE = {"public", "protected"}
FUNCTION_KINDS = {"function", "slot", "signal"}


def page_ref(compound_id):
    return compound_id + ".html"


def member_ref(member_id):
    """Doxygen's XML id of a member is its page's name, "_1", then its
    anchor on that page (a hexadecimal hash)."""
    page, _, anchor = member_id.rpartition("_1")
    return page_ref(page) + "#" + anchor


def keyword_xml(name, identifier, ref):
    """A keyword without an identifier is listed in the index, but no
    identifier finds it."""
    id_attribute = "" if identifier is None else " id=" + quoteattr(identifier)
    return "<keyword name=%s%s ref=%s/>" % (quoteattr(name), id_attribute, quoteattr(ref))


def is_documented(element):
    return any("".join(element.find(part).itertext()).strip()
               for part in ("briefdescription", "detaileddescription"))


def add_enum_values(keywords, scope, enum):
    """Qt's way: a value of a plain enum is named in the enclosing scope
    (Runwatch::Stepped), as C++ lets it be; Runwatch::Mode::Stepped finds it
    too, and is the only name of a value of a scoped enum."""
    enum_name = scope + "::" + enum.findtext("name")
    for value in enum.findall("enumvalue"):
        if value.get("prot") not in VISIBLE:
            continue
        # Doxygen gives a value an anchor of its own only if the value has
        # a comment of its own; otherwise the enum's documentation is its.
        ref = member_ref(value.get("id") if is_documented(value) else enum.get("id"))
        in_scope = scope + "::" + value.findtext("name")
        in_enum = enum_name + "::" + value.findtext("name")
        if enum.get("strong") != "yes":
            keywords.append((in_scope, in_scope, ref))
        keywords.append((in_enum, in_enum, ref))


def add_scope(keywords, compound):
    scope = compound.findtext("compoundname")
    keywords.append((scope, scope, page_ref(compound.get("id"))))
    members = [member for member in compound.findall("sectiondef/memberdef")
               if member.get("kind") in MEMBER_KINDS and member.get("prot") in VISIBLE]
    # Where a property and its getter share a name, the identifier is the
    # function's, which F1 on a call asks for; the property keeps its own
    # index entry. Overloads share their identifier, as in Qt's help files.
    function_names = {member.findtext("name") for member in members
                      if member.get("kind") in FUNCTION_KINDS}
    for member in members:
        kind = member.get("kind")
        name = member.findtext("name")
        qualified = scope + "::" + name
        shown = qualified + "()" if kind in FUNCTION_KINDS else qualified
        identifier = None if kind == "property" and name in function_names else qualified
        keywords.append((shown, identifier, member_ref(member.get("id"))))
        if kind == "enum":
            add_enum_values(keywords, scope, member)


def keywords_from(xml_folder):
    keywords = []
    index = ElementTree.parse(xml_folder / "index.xml").getroot()
    for entry in index.findall("compound"):
        if entry.get("kind") not in SCOPE_KINDS:
            continue
        tree = ElementTree.parse(xml_folder / (entry.get("refid") + ".xml"))
        for compound in tree.getroot().findall("compounddef"):
            add_scope(keywords, compound)
    return keywords


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    xml_folder, project_file = Path(arguments[0]), Path(arguments[1])
    keywords = keywords_from(xml_folder)
    if not keywords:
        sys.exit("No documented class in " + str(xml_folder))

    # Replace the keywords section as text, so the rest of the project file
    # stays exactly as Doxygen wrote it.
    project = project_file.read_text(encoding="utf-8")
    start = project.find("<keywords>")
    end = project.find("</keywords>")
    if start < 0 or end < start:
        sys.exit("No <keywords> section in " + str(project_file))
    start += len("<keywords>")
    project = project[:start] + "\n" + "\n".join(keyword_xml(*keyword) for keyword in keywords) + "\n" + project[end:]
    project_file.write_text(project, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
