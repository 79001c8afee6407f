#!/usr/bin/python3
"""Makes the C++ side of a type library from its one description (.tld).

    gen_typelib.py DESCRIPTION HEADER_OUT SOURCE_OUT EXPORT_MACRO EXPORT_HEADER

HEADER_OUT: GUID constants, enumerations, records, the interfaces as structs
of pure virtual functions in vtable order, and for every interface I a
skeleton template IImpl<T> whose members check result and input pointers
(E_POINTER) and device-context ids (E_HANDLE for an id the handle table does
not know), clear results, keep exceptions inside (ComGuard) and call
T::Do_<member> (E_NOTIMPL unless T declares it).
SOURCE_OUT: the static type-library description (names, GUIDs, DISPIDs,
parameters, defaults, help strings) with one call thunk per member, and the
exported ComGetTypeLibResource through which the loader finds it.
"""
import re
import sys

SCALARS = {
    # name: (C++ type, vt for dispatch, VARIANT field, result vt)
    'long': ('LONG', 'VT_I4', 'lVal', 'VT_I4'),
    'int': ('INT', 'VT_INT', 'intVal', 'VT_INT'),
    'unsigned long': ('ULONG', 'VT_UI4', 'ulVal', 'VT_UI4'),
    'double': ('DOUBLE', 'VT_R8', 'dblVal', 'VT_R8'),
    'VARIANT_BOOL': ('VARIANT_BOOL', 'VT_BOOL', 'boolVal', 'VT_BOOL'),
    'BSTR': ('BSTR', 'VT_BSTR', 'bstrVal', 'VT_BSTR'),
    'OLE_COLOR': ('OLE_COLOR', 'VT_UI4', 'ulVal', 'VT_UI4'),
    'OLE_HANDLE': ('OLE_HANDLE', 'VT_I4', 'lVal', 'VT_I4'),
}
IMPORTED = {
    # name: (C++ type, vt)
    'IUnknown': ('IUnknown', 'VT_UNKNOWN'),
    'IDispatch': ('IDispatch', 'VT_DISPATCH'),
    'IPictureDisp': ('IPictureDisp', 'VT_DISPATCH'),
}


class Error(Exception):
    pass


def parse_string(text, pos):
    """A C string starting at text[pos] == '"'; returns (value, next pos)."""
    out = []
    i = pos + 1
    while i < len(text):
        c = text[i]
        if c == '"':
            return ''.join(out), i + 1
        if c == '\\':
            i += 1
            e = text[i]
            out.append({'n': '\n', '"': '"', '\\': '\\', 't': '\t'}[e])
        else:
            out.append(c)
        i += 1
    raise Error('unterminated string')


def split_help(line):
    """The line without its trailing help string, and the help (or None)."""
    depth = 0
    for i, c in enumerate(line):
        if c == '(':
            depth += 1
        elif c == ')':
            depth -= 1
        elif c == '"' and depth == 0:
            value, end = parse_string(line, i)
            if line[end:].strip():
                raise Error('text after the help string')
            return line[:i].strip(), value
    return line.strip(), None


def parse_guid(text):
    m = re.fullmatch(r'\{([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\}', text)
    if not m:
        raise Error('bad GUID ' + text)
    return text.upper()


class Param:
    def __init__(self, text, known_types):
        words = text.split()
        self.optional = self.plain = False
        self.default = None
        if '=' in words:
            k = words.index('=')
            self.default = float(words[k + 1])
            words = words[:k]
        while words and words[0] in ('optional', 'plain'):
            setattr(self, words[0], True)
            words = words[1:]
        if ' '.join(words) in known_types or len(words) == 1:
            self.type, self.name = ' '.join(words), None
        else:
            self.type, self.name = ' '.join(words[:-1]), words[-1]


class Member:
    def __init__(self, kind, name, dispid, params, value, help):
        self.kind, self.name, self.dispid = kind, name, dispid
        self.params, self.value, self.help = params, value, help

    @property
    def cpp_name(self):
        return {'get': 'get_', 'put': 'put_', 'method': ''}[self.kind] + self.name


class Type:
    def __init__(self, kind, name):
        self.kind, self.name = kind, name
        self.guid = None
        self.help = None
        self.base = None
        self.dual = False
        self.members = []
        self.consts = []
        self.fields = []
        self.size = 0
        self.impls = []
        self.creatable = False


def parse(path):
    lib = None
    types = []
    current = None
    known = set(SCALARS) | set(IMPORTED) | {'VARIANT', 'long*'}
    lines = open(path, encoding='utf-8').read().split('\n')
    # type names first, so that parameters can name types defined later
    for raw in lines:
        w = raw.split()
        if len(w) >= 2 and w[0] in ('enum', 'record', 'interface', 'coclass'):
            known.add(w[1])
            known.add(w[1] + '*')
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        try:
            body, help = split_help(line)
            words = body.split()
            if current is None:
                if words[0] == 'library':
                    major, minor = words[3].split('.')
                    lib = {'name': words[1], 'guid': parse_guid(words[2]), 'major': int(major),
                           'minor': int(minor), 'lcid': int(words[5], 0), 'help': help}
                elif words[0] in ('enum', 'record', 'interface', 'coclass'):
                    current = Type(words[0], words[1])
                    current.help = help
                    if words[0] == 'record':
                        current.size = int(words[2])
                    elif words[0] == 'coclass':
                        current.guid = parse_guid(words[2])
                        current.creatable = 'creatable' in words[3:]
                    elif words[0] == 'interface':
                        current.guid = parse_guid(words[2])
                        if words[3] != ':':
                            raise Error('interface without base')
                        current.base = words[4]
                        current.dual = 'dual' in words[5:]
                else:
                    raise Error('unknown declaration ' + words[0])
            elif words == ['end']:
                types.append(current)
                current = None
            elif current.kind == 'enum':
                name, eq, value = words
                current.consts.append((name, int(value, 0)))
            elif current.kind == 'record':
                ftype, fname, at, offset = words
                current.fields.append((ftype, fname, int(offset)))
            elif current.kind == 'coclass':
                if words[0] != 'default' and words[0] != 'interface':
                    raise Error('coclass member ' + words[0])
                current.impls.append(words[1])
            else:
                m = re.fullmatch(r'(get|put|method)\s+(\w+)\s+(-?\d+)\s*\((.*?)\)\s*(?:->\s*(.+))?', body)
                if not m:
                    raise Error('bad member')
                params = [Param(p.strip(), known) for p in m.group(4).split(',') if p.strip()]
                current.members.append(Member(m.group(1), m.group(2), int(m.group(3)), params,
                                              m.group(5).strip() if m.group(5) else None, help))
        except (Error, ValueError, IndexError, KeyError) as e:
            raise SystemExit('%s:%d: %s' % (path, number, e))
    if lib is None or current is not None:
        raise SystemExit(path + ': incomplete description')
    return lib, types


# ---- output helpers

def cstr16(s):
    if s is None:
        return 'nullptr'
    out = []
    for c in s:
        o = ord(c)
        if c == '"':
            out.append('\\"')
        elif c == '\\':
            out.append('\\\\')
        elif c == '\n':
            out.append('\\n')
        elif o < 0x20:
            out.append('\\x%02x' % o)
        elif o < 0x80:
            out.append(c)
        else:
            out.append('\\u%04X' % o)
    return 'u"' + ''.join(out) + '"'


def guid_init(g):
    h = g.strip('{}').replace('-', '')
    d4 = ', '.join('0x' + h[16 + 2 * i:18 + 2 * i] for i in range(8))
    return '{0x%s, 0x%s, 0x%s, {%s}}' % (h[0:8], h[8:12], h[12:16], d4)


class Lib:
    def __init__(self, lib, types):
        self.lib = lib
        self.types = types
        self.index = {t.name: i for i, t in enumerate(types)}
        self.by_name = {t.name: t for t in types}
        for t in types:
            if t.kind == 'interface' and t.base not in ('IUnknown', 'IDispatch') and t.base not in self.by_name:
                raise SystemExit('unknown base ' + t.base)

    def kind_of(self, name):
        t = self.by_name.get(name)
        return t.kind if t else None

    def is_dispatch(self, iface):
        while iface.base not in ('IUnknown', 'IDispatch'):
            iface = self.by_name[iface.base]
        return iface.base == 'IDispatch'

    def all_members(self, iface):
        chain = []
        t = iface
        while t:
            chain.append(t)
            t = self.by_name.get(t.base)
        out = []
        for t in reversed(chain):
            out.extend(t.members)
        return out

    # type -> description pieces
    def elem(self, tname):
        """(vt expression, ref, C++ in-type) of a type name."""
        if tname in SCALARS:
            return SCALARS[tname][1], -1, SCALARS[tname][0]
        if tname in IMPORTED:
            return IMPORTED[tname][1], -1, IMPORTED[tname][0] + '*'
        if tname == 'VARIANT':
            return 'VT_VARIANT', -1, 'VARIANT'
        if tname == 'long*':
            return 'VT_BYREF | VT_I4', -1, 'LONG*'
        m = re.fullmatch(r'SAFEARRAY\((\w+)\)', tname)
        if m:
            inner = m.group(1)
            if inner == 'VARIANT':
                return 'VT_ARRAY | VT_VARIANT', -1, 'SAFEARRAY*'
            if self.kind_of(inner) == 'record':
                return 'VT_ARRAY | VT_RECORD', self.index[inner], 'SAFEARRAY*'
            raise SystemExit('array of ' + inner)
        base = tname.rstrip('*')
        k = self.kind_of(base)
        if k == 'interface':
            vt = 'VT_DISPATCH' if self.is_dispatch(self.by_name[base]) else 'VT_UNKNOWN'
            return vt, self.index[base], base + '*'
        if k in ('enum', 'record'):
            return 'VT_USERDEFINED', self.index[base], base
        raise SystemExit('unknown type ' + tname)

    def elem_init(self, tname):
        if tname is None:
            return '{VT_EMPTY, -1, nullptr}'
        vt, ref, _ = self.elem(tname)
        return '{VARTYPE(%s), %d, "%s"}' % (vt, ref, tname)

    def value_out(self, tname):
        """(declaration of v, statements storing v into *r) for a member's value."""
        if tname in SCALARS:
            cpp, _, field, rvt = SCALARS[tname]
            init = 'nullptr' if cpp == 'BSTR' else '0'
            return '%s v = %s;' % (cpp, init), 'r->vt = %s; r->%s = v;' % (rvt, field)
        if tname == 'VARIANT':
            return 'VARIANT v; VariantInit(&v);', '*r = v;'
        if tname in IMPORTED:
            cpp, vt = IMPORTED[tname]
            field = 'pdispVal' if vt == 'VT_DISPATCH' else 'punkVal'
            return '%s* v = nullptr;' % cpp, 'r->vt = %s; r->%s = v;' % (vt, field)
        if tname == 'SAFEARRAY(VARIANT)':
            return 'SAFEARRAY* v = nullptr;', 'r->vt = VT_ARRAY | VT_VARIANT; r->parray = v;'
        k = self.kind_of(tname)
        if k == 'interface':
            if self.is_dispatch(self.by_name[tname]):
                return '%s* v = nullptr;' % tname, 'r->vt = VT_DISPATCH; r->pdispVal = v;'
            return '%s* v = nullptr;' % tname, 'r->vt = VT_UNKNOWN; r->punkVal = v;'
        if k == 'enum':
            return '%s v = %s(0);' % (tname, tname), 'r->vt = VT_I4; r->lVal = LONG(v);'
        return None, None  # a record cannot travel in a VARIANT

    def arg_in(self, tname, i):
        if tname in SCALARS:
            cpp, _, field, _ = SCALARS[tname]
            if cpp == 'OLE_HANDLE':
                return 'OLE_HANDLE(a[%d].lVal)' % i
            return 'a[%d].%s' % (i, field)
        if tname == 'VARIANT':
            return 'a[%d]' % i
        if tname == 'long*':
            return 'a[%d].plVal' % i
        if tname in IMPORTED:
            return 'static_cast<%s*>(a[%d].punkVal)' % (IMPORTED[tname][0], i)
        if tname.startswith('SAFEARRAY('):
            return 'a[%d].parray' % i
        base = tname.rstrip('*')
        if self.kind_of(base) == 'interface':
            return 'static_cast<%s*>(a[%d].punkVal)' % (base, i)
        if self.kind_of(base) == 'enum':
            return 'static_cast<%s>(a[%d].lVal)' % (base, i)
        raise SystemExit('no argument form for ' + tname)

    def cpp_params(self, m, named=True):
        out = []
        for k, p in enumerate(m.params):
            _, _, cpp = self.elem(p.type)
            name = p.name or ('newVal' if m.kind == 'put' else 'arg%d' % k)
            out.append('%s %s' % (cpp, name) if named else cpp)
        if m.value:
            _, _, cpp = self.elem(m.value)
            if m.value == 'VARIANT':
                cpp = 'VARIANT'
            out.append('%s* pVal' % cpp if named else cpp + '*')
        return out

    def arg_names(self, m):
        names = [p.name or ('newVal' if m.kind == 'put' else 'arg%d' % k) for k, p in enumerate(m.params)]
        if m.value:
            names.append('pVal')
        return names


def write_header(L, out, export_macro, export_header):
    lib = L.lib
    w = out.append
    w('// Generated from %s.tld by gen_typelib.py: do not edit.' % lib['name'])
    w('#pragma once')
    w('')
    w('#include "com/Activation.h"')
    w('#include "com/ComObject.h"')
    w('#include "com/DispatchImpl.h"')
    w('')
    w('constexpr GUID LIBID_%s = %s;' % (lib['name'], guid_init(lib['guid'])))
    w('constexpr WORD %s_MAJOR = %d;' % (lib['name'].upper(), lib['major']))
    w('constexpr WORD %s_MINOR = %d;' % (lib['name'].upper(), lib['minor']))
    for t in L.types:
        if t.kind == 'interface':
            w('constexpr IID IID_%s = %s;' % (t.name, guid_init(t.guid)))
        elif t.kind == 'coclass':
            w('constexpr CLSID CLSID_%s = %s;' % (t.name, guid_init(t.guid)))
    w('')
    for t in L.types:
        if t.kind == 'enum':
            w('enum %s : LONG {' % t.name)
            for name, value in t.consts:
                w('    %s = %d,' % (name, value))
            w('};')
        elif t.kind == 'record':
            w('struct %s {' % t.name)
            for ftype, fname, _ in t.fields:
                w('    %s %s;' % (L.elem(ftype)[2], fname))
            w('};')
            w('static_assert(sizeof(%s) == %d, "record size");' % (t.name, t.size))
    w('')
    for t in L.types:
        if t.kind == 'interface':
            w('struct %s;' % t.name)
    w('')
    for t in L.types:
        if t.kind != 'interface':
            continue
        w('struct %s : public %s {' % (t.name, t.base))
        w('    static const IID& InterfaceId() { return IID_%s; }' % t.name)
        w('    static const GUID& TypeLibId() { return LIBID_%s; }' % lib['name'])
        for m in t.members:
            w('    virtual HRESULT %s(%s) = 0;' % (m.cpp_name, ', '.join(L.cpp_params(m))))
        w('')
        w('protected:')
        w('    ~%s() = default;' % t.name)
        w('};')
        w('')
    # skeletons
    for t in L.types:
        if t.kind != 'interface':
            continue
        base = 'ComDispatchImpl<%s>' % t.name if L.is_dispatch(t) else t.name
        w('// %s for class T: checked, guarded members calling T::Do_<member>.' % t.name)
        w('template <class T> class %sImpl : public %s {' % (t.name, base))
        w('public:')
        members = L.all_members(t)
        for m in members:
            params = ', '.join(L.cpp_params(m))
            names = L.arg_names(m)
            w('    HRESULT %s(%s) final' % (m.cpp_name, params))
            w('    {')
            for p, n in zip(m.params, names):
                if p.type == 'OLE_HANDLE':
                    # a device context crosses the interface as an id of the handle table
                    w('        if (!OleHandleLookup(%s, OleHandleKind::DeviceContext))' % n)
                    w('            return E_HANDLE;')
                if (p.type == 'long*' or (p.type.endswith('*') and L.kind_of(p.type[:-1]) == 'interface')) and not p.optional:
                    w('        if (!%s)' % n)
                    w('            return E_POINTER;')
            if m.value:
                w('        if (!pVal)')
                w('            return E_POINTER;')
                if m.value == 'VARIANT':
                    w('        VariantInit(pVal);')
                elif L.kind_of(m.value) in ('enum',):
                    w('        *pVal = %s(0);' % m.value)
                elif L.kind_of(m.value) == 'record':
                    w('        *pVal = %s{};' % m.value)
                elif m.value in SCALARS and SCALARS[m.value][0] != 'BSTR':
                    w('        *pVal = 0;')
                else:
                    w('        *pVal = nullptr;')
            w('        return ComGuard([&] { return static_cast<T*>(this)->Do_%s(%s); });' % (m.cpp_name, ', '.join(names)))
            w('    }')
        w('')
        seen = set()
        for m in members:
            if m.cpp_name in seen:
                continue
            seen.add(m.cpp_name)
            w('    HRESULT Do_%s(%s) { return E_NOTIMPL; }' % (m.cpp_name, ', '.join(L.cpp_params(m, named=False))))
        w('};')
        w('')
    w('// The description of the type library %s (resource number 1).' % lib['name'])
    w('struct ComTypeLibDesc;')
    w('const ComTypeLibDesc& %sTypeLibDesc();' % lib['name'])


def write_source(L, out, header_name, export_macro, export_header):
    lib = L.lib
    w = out.append
    w('// Generated from %s.tld by gen_typelib.py: do not edit.' % lib['name'])
    w('#include "%s"' % header_name)
    w('#include "%s"' % export_header)
    w('')
    w('#include "com/TypeLib.h"')
    w('')
    w('namespace {')
    w('')
    w('#pragma GCC diagnostic push')
    w('#pragma GCC diagnostic ignored "-Wunused-parameter"')
    for t in L.types:
        if t.kind != 'interface':
            continue
        for k, m in enumerate(t.members):
            decl, store = L.value_out(m.value) if m.value else ('', '')
            w('HRESULT Thunk_%s_%d(void* p, VARIANT* a, VARIANT* r)' % (t.name, k))
            w('{')
            if m.value and decl is None:
                w('    return DISP_E_BADVARTYPE;')
            else:
                args = [L.arg_in(prm.type, i) for i, prm in enumerate(m.params)]
                if m.value:
                    w('    ' + decl)
                    args.append('&v')
                w('    const HRESULT hr = static_cast<%s*>(p)->%s(%s);' % (t.name, m.cpp_name, ', '.join(args)))
                if m.value:
                    w('    if (SUCCEEDED(hr)) {')
                    w('        ' + store)
                    w('    }')
                w('    return hr;')
            w('}')
            w('')
    w('#pragma GCC diagnostic pop')
    w('')
    for t in L.types:
        if t.kind == 'interface':
            for k, m in enumerate(t.members):
                if not m.params:
                    continue
                w('const ComParamDesc Params_%s_%d[] = {' % (t.name, k))
                for p in m.params:
                    flags = ['PARAMFLAG_NONE' if p.plain else 'PARAMFLAG_FIN']
                    if p.optional:
                        flags.append('PARAMFLAG_FOPT')
                    if p.default is not None:
                        flags.append('PARAMFLAG_FHASDEFAULT')
                    w('    {%s, %s, USHORT(%s), %r},' % (cstr16(p.name), L.elem_init(p.type), ' | '.join(flags),
                                                       p.default if p.default is not None else 0.0))
                w('};')
            w('const ComFuncDesc Funcs_%s[] = {' % t.name)
            for k, m in enumerate(t.members):
                invkind = {'get': 'INVOKE_PROPERTYGET', 'put': 'INVOKE_PROPERTYPUT', 'method': 'INVOKE_FUNC'}[m.kind]
                params = 'Params_%s_%d' % (t.name, k) if m.params else 'nullptr'
                w('    {%s, %d, %s, %s, %d, %s, %s, &Thunk_%s_%d},' % (
                    cstr16(m.name), m.dispid, invkind, params, len(m.params), L.elem_init(m.value),
                    cstr16(m.help), t.name, k))
            w('};')
        elif t.kind in ('enum', 'record'):
            w('const ComVarDesc Vars_%s[] = {' % t.name)
            if t.kind == 'enum':
                for name, value in t.consts:
                    w('    {%s, %d, {VT_I4, -1, "long"}},' % (cstr16(name), value))
            else:
                for ftype, fname, offset in t.fields:
                    w('    {%s, %d, %s},' % (cstr16(fname), offset, L.elem_init(ftype)))
            w('};')
        elif t.kind == 'coclass':
            w('const SHORT Impls_%s[] = {%s};' % (t.name, ', '.join(str(L.index[i]) for i in t.impls)))
    w('')
    w('const ComTypeDesc Types[] = {')
    for t in L.types:
        guid = guid_init(t.guid) if t.guid else '{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}'
        funcs, nfuncs, vars_, nvars, impls, nimpls, size = 'nullptr', 0, 'nullptr', 0, 'nullptr', 0, t.size
        base = 'COM_BASE_NONE'
        if t.kind == 'interface':
            kind = 'TKIND_DISPATCH' if t.dual else 'TKIND_INTERFACE'
            flags = 'TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FNONEXTENSIBLE'
            if t.dual:
                flags += ' | TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE'
            base = {'IUnknown': 'COM_BASE_IUNKNOWN', 'IDispatch': 'COM_BASE_IDISPATCH'}.get(t.base, str(L.index.get(t.base)))
            funcs, nfuncs = 'Funcs_' + t.name, len(t.members)
        elif t.kind == 'coclass':
            kind, flags = 'TKIND_COCLASS', 'TYPEFLAG_FCANCREATE' if t.creatable else '0'
            impls, nimpls = 'Impls_' + t.name, len(t.impls)
        else:
            kind = 'TKIND_ENUM' if t.kind == 'enum' else 'TKIND_RECORD'
            flags = '0'
            vars_, nvars = 'Vars_' + t.name, len(t.consts) + len(t.fields)
            size = 4 if t.kind == 'enum' else t.size
        w('    {%s, %s, %s, %s, WORD(%s), SHORT(%s), %s, %d, %s, %d, %d, %s, %d},' % (
            kind, cstr16(t.name), guid, cstr16(t.help), flags, base, funcs, nfuncs, vars_, nvars, size, impls, nimpls))
    w('};')
    w('')
    w('const ComTypeLibDesc Library = {%s, %s, %d, %d, 0x%x, %s, Types, %d};' % (
        cstr16(lib['name']), guid_init(lib['guid']), lib['major'], lib['minor'], lib['lcid'], cstr16(lib['help']),
        len(L.types)))
    w('')
    w('} // namespace')
    w('')
    w('const ComTypeLibDesc& %sTypeLibDesc()' % lib['name'])
    w('{')
    w('    return Library;')
    w('}')
    w('')
    w('extern "C" %s const ComTypeLibDesc* ComGetTypeLibResource(int id)' % export_macro)
    w('{')
    w('    return id == 1 ? &Library : nullptr;')
    w('}')


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    desc, header, source, export_macro, export_header = sys.argv[1:]
    L = Lib(*parse(desc))
    h, s = [], []
    write_header(L, h, export_macro, export_header)
    write_source(L, s, "/".join(header.split("/")[-2:]), export_macro, export_header)
    for path, lines in ((header, h), (source, s)):
        text = '\n'.join(lines) + '\n'
        try:
            if open(path, encoding='utf-8').read() == text:
                continue
        except OSError:
            pass
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
