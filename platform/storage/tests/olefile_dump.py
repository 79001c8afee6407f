#!/usr/bin/python3
"""Lists every stream of a compound file with olefile: path, size, CRC-32.

One line per stream: the path (storages joined with '/', UTF-8), a tab, the
size, a tab, the CRC-32 of the content in hex. Exit code 2 when olefile
refuses the file.
"""
import sys
import zlib

import olefile


def main():
    path = sys.argv[1]
    if not olefile.isOleFile(path):
        print("not an OLE file", file=sys.stderr)
        return 2
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    for entry in ole.listdir(streams=True, storages=False):
        data = ole.openstream(entry).read()
        size = ole.get_size(entry)
        if size != len(data):
            print("size mismatch in " + "/".join(entry), file=sys.stderr)
            return 3
        print("%s\t%d\t%08x" % ("/".join(entry), size, zlib.crc32(data) & 0xFFFFFFFF))
    ole.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
