#!/usr/bin/env python3
"""Writes the seed attribute tables of fuzz_attributes (run from this folder).

attr_: count n, n references to Description records; count m, m entries of
DWORD code + reference to a CSymbolAttr record. Description: count +
references to Value records, DWORD type, DBF name, name, mandatory byte,
DWORD kind, DWORD flags, default reference. Value: WORD type + the variant's
form, initialised byte, next reference. CSymbolAttr: count + (reference,
DWORD flags), count + references to Position records. Position: formula,
DWORD position three times, DWORD size.
"""
import os
import struct
import sys

# The record writer the fuzz seed scripts share (no bytecode left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "testsupport"))
from archive_records import ArchiveRecords  # noqa: E402


class Archive(ArchiveRecords):
    def value(self, vt, payload=b'', cls='Value', initialised=0):
        self.new_object(cls)
        if vt == 14:
            self.raw('H', 14)
        else:
            self.raw('HH', vt, vt)
        self.out += payload
        self.raw('B', initialised)
        self.null()

    def description(self, values, type_, dbf, name, mandatory, kind, flags, default=None):
        index = self.new_object('Description')
        self.count(len(values))
        for v in values:
            self.value(*v)
        self.raw('I', type_)
        self.string(dbf)
        self.string(name)
        self.raw('BII', mandatory, kind, flags)
        if default:
            self.value(*default)
        else:
            self.null()
        return index

    def symbol_attr(self, definitions, positions):
        index = self.new_object('CSymbolAttr')
        self.count(len(definitions))
        for d, flags in definitions:
            self.back(d)
            self.raw('I', flags)
        self.count(len(positions))
        for formula, place, size in positions:
            self.new_object('Position')
            self.string(formula)
            self.raw('IIII', place, place, place, size)
        return index


def i4(n):
    return struct.pack('<i', n)


def bstr(s):
    b = s.encode('utf-16-le')
    return struct.pack('<I', len(b)) + b


def interval(kind, lower, upper):
    return struct.pack('<HHIff', 14, kind, 0, upper, lower)


def write(name, data):
    with open(os.path.join('corpus', 'fuzz_attributes', name), 'wb') as f:
        f.write(bytes(data))


empty = Archive()
empty.count(0)
empty.count(0)
write('empty', empty.out)

a = Archive()
a.count(3)
depth = a.description([(3, i4(10)), (3, i4(20))], 4, 'DEPTH', 'Глубина', 1, 2, 0, (3, i4(15), 'Value', 1))
name = a.description([], 7, 'NAME', 'Имя', 0, 0, 0, (8, bstr('Песок%')))
height = a.description([], 6, 'H', 'h', 0, 0, 1, (14, interval(6, 12.0, 18.0), 'Value', 1))
a.count(2)
a.raw('I', 100)
shared = a.symbol_attr([(depth, 1), (name, 0)], [('%Имя% %глубина%', 3, 250), ('%h%%%', 11, 300)])
a.raw('I', 101)
a.back(shared)
write('table', a.out)

r = Archive()
r.count(1)
sign = r.description([], 0, 'SIGN', 'Знак', 0, 1, 0, (3, i4(42), 'RefValue', 1))
r.count(1)
r.raw('I', 7)
r.symbol_attr([(sign, 0)], [('%знак%', 12, 100), ('%a%', 1, 50)])
write('reference', r.out)
