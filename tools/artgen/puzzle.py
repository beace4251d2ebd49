from lib import *
# Piece geometry, in the 47 x 47 cell of one piece (the sheet holds the cells at x = 8, 60, 108, y = 2).
# The outline runs on half pixels with a 1-pixel stroke, so the opaque area is whole pixels:
# body columns 6..39 and rows 1..44; a round tab on the right (first and middle pieces) that
# fits the round hollow on the left (middle and last pieces) of a piece placed 34 further on.
L, R, T, B = 6.5, 39.5, 1.5, 44.5
TAB_C, TAB_R, TAB_RY = 42.6, 3.6, 5.6          # tab centre x and radii (of the outline path)
HOLE_C, HOLE_R, HOLE_RY = TAB_C - 34, 4.1, 6.2  # hollow centre x and radii
MID = 22.5
FACE, RIM, LIGHT = '#5C913B', '#3E721D', '#8CC46A'

def outline(kind):
    """kind: 'first', 'middle' or 'last'."""
    tab = kind in ('first', 'middle')
    hole = kind in ('middle', 'last')
    d = 'M%s %s H%s ' % (fmt(L), fmt(T), fmt(R))
    if tab:
        dy = TAB_RY * math.sqrt(1 - ((TAB_C - R) / TAB_R) ** 2)
        d += 'V%s A%s %s 0 1 1 %s %s ' % (fmt(MID - dy), fmt(TAB_R), fmt(TAB_RY), fmt(R), fmt(MID + dy))
    d += 'V%s H%s ' % (fmt(B), fmt(L))
    if hole:
        dy = HOLE_RY * math.sqrt(1 - ((HOLE_C - L) / HOLE_R) ** 2)
        d += 'V%s A%s %s 0 1 0 %s %s ' % (fmt(MID + dy), fmt(HOLE_R), fmt(HOLE_RY), fmt(L), fmt(MID - dy))
    d += 'Z'
    return d

def piece(kind, x, y):
    d = outline(kind)
    b = path(d, FACE, RIM, 1, join='miter', cap='butt')
    # a light edge along the top and a darker one along the bottom give a little relief
    b += line(L + 1.5, T + 1.5, R - 1.5, T + 1.5, LIGHT, 1.2, 'butt')
    return g(b, 'translate(%s %s)' % (fmt(x), fmt(y)))

def mask_piece(kind, x, y):
    return g(path(outline(kind), '#000000', '#000000', 1, join='miter', cap='butt'), 'translate(%s %s)' % (fmt(x), fmt(y)))

CELLS = [('first', 8), ('middle', 60), ('last', 108)]

def sheets():
    CUR[0] = 'screen517.svg'
    USED.setdefault('screen517.svg', set()).add('1f9e9')
    b = ''.join(piece(k, x, 2) for k, x in CELLS)
    svg('screen517.svg', 153, 57, b, 'puzzle pieces: first, middle and last shapes; the faces stay plain for the printed letters')
    CUR[0] = 'screen518.svg'
    USED.setdefault('screen518.svg', set()).add('1f9e9')
    m = rect(0, 0, 153, 57, WHITE) + ''.join(mask_piece(k, x, 2) for k, x in CELLS)
    svg('screen518.svg', 153, 57, m, 'puzzle masks: black where a piece is opaque, white elsewhere')

if __name__ == '__main__':
    sheets()
    # throwaway preview: the word CHAT assembled as the answer row lays it out
    b = ''
    for m, kind in enumerate(['first', 'middle', 'middle', 'last']):
        x = 34 * m + (1 if m > 0 else 0)
        b += piece(kind, 4 + x, 4)
        b += text('CHAT'[m], 4 + x + 23, 4 + 3 + 29, 32, '#FFFF00')
