# -*- coding: utf-8 -*-
# Writes the pickle fixtures with the host interpreter's own writer: python2.7 make_fixtures.py
import pickle
import sys
import types

# The host classes live in a module of their own, as the writer looks them up by name.
hostlib = types.ModuleType('hostlib')
sys.modules['hostlib'] = hostlib


class Conjunto:  # a classic class: written with INST
    pass


class Capa(object):  # derived from object: written through copy_reg._reconstructor
    pass


for cls in (Conjunto, Capa):
    cls.__module__ = 'hostlib'
    setattr(hostlib, cls.__name__, cls)


def write(name, *records):
    with open(name, 'wb') as f:
        for r in records:
            f.write(pickle.dumps(r, 0))


def crlf(name, source):
    with open(source, 'rb') as f:
        data = f.read()
    with open(name, 'wb') as f:
        f.write(data.replace('\n', '\r\n'))


write('scalars.pkl', [None, True, False, 0, -5, 1099511627776, 0.1, 1e-05, 100.0, -0.0, 1e16,
                      123456789.123, 2.5e-310, float('inf'), -float('inf')])
write('bytes.pkl', ['', "it's", 'say "hi"', 'both \' and "', 'back\\slash',
                    'line\nbreak\rcr\ttab', u'Año 12 € Ñandú'.encode('cp1252'), '\x00\x1f\x7f\xff', ''])
write('unicode.pkl', [u'', u'Año 12 € Ñandú', u'back\\slash and\nnewline', u'tab\there', u'mid\rcr',
                      u'\U0001F600', u'', u'\x00\x7f\xa0'])
write('containers.pkl', ([[], {}, (), [1, [2, [3]]]], {'k': {'n': (4, (5,), ())}}, {1: 'a', 2: 'b'},
                         (u'x', 'y')))
shared = [1]
pair = ('a', 2)
write('shared.pkl', [shared, shared, pair, pair, {}, {'again': shared}])
loop = ([],)
loop[0].append(loop)
selfish = []
selfish.append(selfish)
write('recursive.pkl', [loop, selfish])

conjunto = Conjunto()
conjunto.nombre = 'Conjunto 1'
conjunto.medidas = ['M1', 'M2']
conjunto.activo = True
ladrillo = Capa()
ladrillo.nombre = u'Ladrillo perforado'
ladrillo.espesor = 0.115
mortero = Capa()
mortero.nombre = u'Mortero'
write('instances.pkl', [conjunto, ladrillo, mortero, Capa(), Conjunto(), ladrillo])
write('new_style.pkl', ladrillo)
write('host_array.pkl', [''] * 11 + [False, '', [False, '', ''], False] + [''] * 6)
write('long.pkl', [5L, -12345678901234567L, 0L])
write('sequence.pkl', 'Tarvov2.3 Residencial', [''] * 15 + [['1234567AB1234C0001XY']] + [''] * 10, {})
crlf('instances_crlf.pkl', 'instances.pkl')
crlf('sequence_crlf.pkl', 'sequence.pkl')
