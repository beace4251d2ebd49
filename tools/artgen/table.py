from lib import *
# Table picture of "Les tableaux" (321 x 345, image at x = -8 or 312 of the screen):
# letter rows at y = 13 + 33k (28 high) from x 53 to 293, the pool of tiles at y 180..208,
# and under the table, between its legs, room for the instruction text or the check button.
ROWS = [13 + 33 * k for k in range(5)]

def table_shapes():
    b = ''
    # the board with its wooden frame
    b += rrect(37, 1, 271, 179, 7, DBROWN)
    b += rrect(39, 3, 267, 175, 6, BROWN)
    b += rect(44, 8, 257, 165, '#FFFDF5')
    row_cols = [RED, GOLD, GREEN, DBLUE, PURPLE]
    for k, y in enumerate(ROWS):
        b += rect(44, y - 1, 257, 30, '#EEF6FC' if k % 2 == 0 else '#FFFDF5')
        b += line(52, y + 29, 296, y + 29, GREY1, 1.2, 'butt')
        b += circle(48.5, y + 14, 2.6, row_cols[k])
    # the table the board stands on; the pool of tiles lies on its top
    b += poly([(14, 181), (307, 181), (318, 207), (3, 207)], TAN)
    b += poly([(14, 181), (307, 181), (309, 186), (12, 186)], '#C48A6E')
    b += rrect(2, 206, 317, 6, 1.5, BROWN)
    b += rect(2, 211, 317, 1.2, DBROWN)
    for x in (8, 299):
        b += rect(x, 212, 14, 126, BROWN)
        b += rect(x + 10, 212, 4, 126, '#A35A43')
        b += rrect(x - 1, 334, 16, 6, 2, DBROWN)
    return b

def table():
    CUR[0] = 'screen519.svg'
    return svg('screen519.svg', 321, 345, table_shapes(), 'board with five letter rows standing on a table')

if __name__ == '__main__':
    table()
    # preview with tiles and the instruction as the screen shows them (left table)
    b = table_shapes()
    word = 'maison'
    for k, y in enumerate(ROWS[:3]):
        for p, ch in enumerate(['chat', 'lune', 'maison'][k]):
            x = 53 + 16 * p
            b += rect(x, y, 16, 28, '#FF0000', '#000', 1) + text(ch, x + 8, y + 21, 18.7, '#FFF')
    for c, ch in enumerate('vélotestdrémnoa'):
        x = 45 + 17 * c
        b += rect(x, 180, 16, 28, '#FF0000', '#000', 1) + text(ch, x + 8, 201, 18.7, '#FFF')
