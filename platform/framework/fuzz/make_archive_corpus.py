#!/usr/bin/env python3
"""Writes the seed archives of fuzz_archive (run from this folder).

Layout read by the fuzzer: count n, n object references; a string; a string
list; a string map. CFuzzNode: name, DWORD, child reference, link reference,
string array, count + references. CFuzzDerived: node + WORD. CFuzzLeaf
(versionable, schema 2): DWORD, string from schema 2 on.
"""
import os
import sys

# The record writer the fuzz seed scripts share (no bytecode left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testsupport"))
from archive_records import ArchiveRecords  # noqa: E402


class Archive(ArchiveRecords):
    def tail(self, text='end', items=(), pairs=()):
        self.string(text)
        self.count(len(items))
        for s in items:
            self.string(s)
        self.count(len(pairs))
        for k, v in pairs:
            self.string(k)
            self.string(v)


def node(ar, name, value, child=None, link=None, tags=(), items=(), derived=False):
    """Writes a new node; child, link and items are callables writing references."""
    index = ar.new_object('CFuzzDerived' if derived else 'CFuzzNode')
    ar.string(name)
    ar.dword(value)
    (child or ar.null)()
    (link or ar.null)()
    ar.count(len(tags))
    for t in tags:
        ar.string(t)
    ar.count(len(items))
    for item in items:
        item()
    if derived:
        ar.word(0x1234)
    return index


def leaf(ar, value, text=None, schema=2):
    index = ar.new_object('CFuzzLeaf', schema)
    ar.dword(value)
    if schema >= 2:
        ar.string(text or '')
    return index


def write(name, ar):
    with open(os.path.join('corpus', 'fuzz_archive', name), 'wb') as f:
        f.write(bytes(ar.out))


def main():
    os.makedirs(os.path.join('corpus', 'fuzz_archive'), exist_ok=True)

    ar = Archive()
    ar.count(0)
    ar.tail('', (), ())
    write('empty', ar)

    # A root (index 2) with a new child linking back to it, a shared leaf,
    # and the root itself among its items.
    ar = Archive()
    ar.count(2)
    shared = []
    node(ar, 'корень', 1,
         child=lambda: node(ar, 'child', 2, link=lambda: ar.back(2), tags=('t',)),
         link=lambda: ar.back(2),
         tags=('a', 'b' * 300),
         items=(lambda: shared.append(leaf(ar, 10, 'десять')),
                lambda: ar.back(shared[0]),
                lambda: ar.back(2)))
    ar.back(shared[0])
    ar.tail('хвост', ('x', 'y'), (('k', 'v'),))
    write('graph', ar)

    # Leaves of the old schema and a derived node, then a wide string.
    ar = Archive()
    ar.count(3)
    leaf(ar, 1, schema=1)
    ar.word(0x8001)
    ar.dword(2)
    node(ar, 'derived', 3, derived=True)
    ar.string('wide', wide=True)
    ar.count(0)
    ar.count(0)
    write('versions', ar)

    # Large counts and strings in their long forms.
    ar = Archive()
    ar.count(1)
    node(ar, 'n' * 0x1000, 4, tags=('z' * 300,) * 3)
    ar.tail('e' * 300, (), ())
    write('long-forms', ar)


if __name__ == '__main__':
    main()
