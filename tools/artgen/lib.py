import os, re, subprocess, json, math
import xml.etree.ElementTree as ET
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
TW = os.path.join(ROOT, 'assets', 'node_modules', '@twemoji', 'svg')
NS = '{http://www.w3.org/2000/svg}'
OUT = os.environ.get('ARTOUT', os.path.join(ROOT, 'assets', 'art'))
# Letter outlines come from glyphcache.json; a new text needs the small Qt tool glyphs.cpp (GLYPHS)
# that prints a string's outline as SVG path data, read from the Liberation 2 font files.
GLYPHS = os.environ.get('GLYPHS', 'glyphs')
_cache_file = os.path.join(HERE, 'glyphcache.json')
_cache = json.load(open(_cache_file)) if os.path.exists(_cache_file) else {}
USED = {}   # output file -> set of twemoji codes

def fmt(v):
    s = ('%.3f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

def _ser(el, recolor):
    tag = el.tag.replace(NS, '')
    attrs = dict(el.attrib)
    if 'fill' in attrs:
        f = attrs['fill'].upper()
        if len(f) == 4 and f.startswith('#'):
            f = '#' + ''.join(c * 2 for c in f[1:])
        attrs['fill'] = recolor.get(f, f) if recolor else f
    a = ''.join(' %s="%s"' % (k, v) for k, v in attrs.items())
    kids = ''.join(_ser(k, recolor) for k in el)
    return '<%s%s>%s</%s>' % (tag, a, kids, tag) if kids else '<%s%s/>' % (tag, a)

def tw_elems(code):
    root = ET.parse(os.path.join(TW, code + '.svg')).getroot()
    return list(root)

CUR = [None]
def tw(code, x=0, y=0, s=1.0, sy=None, recolor=None, keep=None, drop=None, flip=False, rot=0, extra=''):
    """Twemoji drawing `code` (36 x 36 units) placed with its top-left at (x, y), scaled by s."""
    if CUR[0]: USED.setdefault(CUR[0], set()).add(code)
    sy = s if sy is None else sy
    rc = {k.upper(): v for k, v in (recolor or {}).items()}
    els = tw_elems(code)
    parts = []
    for i, el in enumerate(els):
        if keep is not None and i not in keep: continue
        if drop is not None and i in drop: continue
        parts.append(_ser(el, rc))
    t = 'translate(%s %s)' % (fmt(x), fmt(y))
    if rot: t += ' rotate(%s %s %s)' % (fmt(rot), fmt(18 * s), fmt(18 * sy))
    if flip: t += ' translate(%s 0) scale(%s %s)' % (fmt(36 * s), fmt(-s), fmt(sy))
    else: t += ' scale(%s %s)' % (fmt(s), fmt(sy))
    return '<g transform="%s"%s>%s</g>' % (t, extra, ''.join(parts))

def glyph(text, bold=True, family='Liberation Sans'):
    key = '%s|%d|%s' % (family, bold, text)
    if key not in _cache:
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_RUNTIME_DIR='/tmp/runtime-root')
        out = subprocess.run([GLYPHS, family, '100', '1' if bold else '0', text], capture_output=True, text=True, env=env).stdout.split('\n')
        adv, asc, cap = map(float, out[0].split())
        _cache[key] = [adv, asc, cap, out[1]]
        json.dump(_cache, open(_cache_file, 'w'))
    return _cache[key]

def text(s, x, y, px, fill='#000', anchor='middle', vcenter=False, bold=True, family='Liberation Sans',
         stroke=None, sw=0, extra=''):
    """Text as outlines. (x, y) is the baseline point (or the cap-height centre with vcenter)."""
    adv, asc, cap, d = glyph(s, bold, family)
    k = px / 100.0
    if anchor == 'middle': x -= adv * k / 2
    elif anchor == 'end': x -= adv * k
    if vcenter: y += cap * k / 2
    st = ''
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(sw / k))
    return '<path transform="translate(%s %s) scale(%s)" fill="%s"%s%s d="%s"/>' % (fmt(x), fmt(y), fmt(k), fill, st, extra, d)

def text_width(s, px, bold=True, family='Liberation Sans'):
    return glyph(s, bold, family)[0] * px / 100.0

def svg(name, w, h, body, note=''):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="%s" height="%s" viewBox="0 0 %s %s">\n' % (fmt(w), fmt(h), fmt(w), fmt(h)))
    cmt = '<!-- LEXIPLUME: %s. Graphics adapted from Twemoji by Twitter, Inc and other contributors, CC-BY 4.0. -->\n' % note if note else ''
    data = head + cmt + body + '\n</svg>\n'
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), 'w') as f: f.write(data)
    return name

def rrect(x, y, w, h, r, fill, stroke=None, sw=0, extra=''):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ''
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fmt(r), fill, st, extra)

def rect(x, y, w, h, fill, stroke=None, sw=0, extra=''):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ''
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fill, st, extra)

def circle(cx, cy, r, fill, stroke=None, sw=0, extra=''):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ''
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, st, extra)

def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, extra=''):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)) if stroke else ''
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, st, extra)

def path(d, fill='none', stroke=None, sw=0, extra='', cap='round', join='round'):
    st = ' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="%s"' % (stroke, fmt(sw), cap, join) if stroke else ''
    return '<path fill="%s"%s%s d="%s"/>' % (fill, st, extra, d)

def line(x1, y1, x2, y2, stroke, sw, cap='round'):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"/>' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), stroke, fmt(sw), cap)

def poly(pts, fill, stroke=None, sw=0):
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(sw)) if stroke else ''
    return '<polygon fill="%s"%s points="%s"/>' % (fill, st, ' '.join('%s,%s' % (fmt(a), fmt(b)) for a, b in pts))

def g(body, transform=None, extra=''):
    t = ' transform="%s"' % transform if transform else ''
    return '<g%s%s>%s</g>' % (t, extra, body)

# Twemoji palette
RED, DRED, BLUE, DBLUE, NAVY = '#DD2E44', '#BE1931', '#55ACEE', '#3B88C3', '#226699'
GREEN, DGREEN, DDGREEN = '#77B255', '#5C913B', '#3E721D'
YELLOW, GOLD, ORANGE = '#FFCC4D', '#FFAC33', '#F4900C'
PURPLE, DPURPLE, LPURPLE = '#744EAA', '#553788', '#AA8DD8'
PINK, DPINK = '#F4ABBA', '#EA596E'
BROWN, DBROWN, TAN = '#C1694F', '#662113', '#D99E82'
LGREY, GREY1, GREY2, GREY3, BLACK, WHITE = '#E1E8ED', '#CCD6DD', '#99AAB5', '#66757F', '#292F33', '#FFFFFF'
SKY = '#BBDDF5'

def clip_x(pts, xmin, xmax):
    """Clip a convex polygon to xmin <= x <= xmax (no clipPath in SVG Tiny for Qt)."""
    def clip(pts, inside, inter):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            if inside(b):
                if not inside(a): out.append(inter(a, b))
                out.append(b)
            elif inside(a): out.append(inter(a, b))
        return out
    def ix(x0):
        return lambda a, b: (x0, a[1] + (b[1] - a[1]) * (x0 - a[0]) / (b[0] - a[0]))
    pts = clip(pts, lambda p: p[0] >= xmin, ix(xmin))
    if pts: pts = clip(pts, lambda p: p[0] <= xmax, ix(xmax))
    return pts
