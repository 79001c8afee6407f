"""Archive records as the framework's archives write them, for the scripts
that make fuzz seeds: counts, strings (narrow in cp1251 or wide), object
references and the tags of new objects with their class names.
"""
import struct


class ArchiveRecords:
    def __init__(self):
        self.out = bytearray()
        self.next_index = 1
        self.classes = {}

    def word(self, v):
        self.out += struct.pack('<H', v)

    def dword(self, v):
        self.out += struct.pack('<I', v)

    def count(self, n):
        if n < 0xFFFF:
            self.word(n)
        else:
            self.word(0xFFFF)
            self.dword(n)

    def string(self, s, wide=False):
        data = s.encode('cp1251')
        if wide:
            self.out += b'\xff\xfe\xff'
            units = s.encode('utf-16-le')
            self.out += bytes([len(s)]) + units
            return
        n = len(data)
        if n < 0xFF:
            self.out += bytes([n])
        elif n < 0xFFFE:
            self.out += b'\xff' + struct.pack('<H', n)
        else:
            self.out += b'\xff\xff\xff' + struct.pack('<I', n)
        self.out += data

    def null(self):
        self.word(0)

    def back(self, index):
        self.word(index)

    def new_object(self, name, schema=1):
        """Writes the tag of a new object; returns the object's index."""
        if name in self.classes:
            self.word(0x8000 | self.classes[name])
        else:
            self.word(0xFFFF)
            self.word(schema)
            self.word(len(name))
            self.out += name.encode('ascii')
            self.classes[name] = self.next_index
            self.next_index += 1
        index = self.next_index
        self.next_index += 1
        return index

    def raw(self, fmt, *values):
        """Values packed little-endian as the struct format says."""
        self.out += struct.pack('<' + fmt, *values)
