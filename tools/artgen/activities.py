from lib import *
import crane, duck, baubles, balloons, garland, flowers, puzzle, tree, table

S = 97
BOARD_GLYPHS = {
    'M': "000000000000000000100010110110110110101010101010100010100010000000000000",
    'O': "000000000000000000011100100010100010100010100010100010011100000000000000",
    'T': "000000000000000000111110001000001000001000001000001000001000000000000000",
}

def tile(x, y, w, h, ch, px, fill='#FF0000', fg=WHITE, border='#000000', bw=0.6):
    b = rect(x, y, w, h, fill, border, bw)
    b += text(ch, x + w / 2, y + h / 2, px, fg, vcenter=True)
    return b

def frame():
    # a thin light inner edge, common to the ten pictures
    return rect(0.75, 0.75, S - 1.5, S - 1.5, 'none', '#FFFFFF', 1.5, extra=' stroke-opacity="0.6"')

def a01():
    CUR[0] = 'activity01.svg'
    b = rect(0, 0, S, S, '#FFF3D6')
    # the hidden drawing...
    b += rect(6, 6, 85, 85, SKY)
    b += tw('2600', 62, 9, 0.62)
    b += rect(6, 74, 85, 17, GREEN)
    b += tw('1f3e1', 12, 19, 2.05)
    # ...and the letter squares still covering it
    cell = 85 / 4.0
    letters = 'LAMOSERITNUCBDPV'
    covered = [0, 1, 2, 4, 7, 8, 11, 13, 14]
    for i in covered:
        x, y = 6 + cell * (i % 4), 6 + cell * (i // 4)
        b += tile(x, y, cell, cell, letters[i], 14)
    b += rect(4.5, 4.5, 88, 88, 'none', '#000000', 3)
    return svg('activity01.svg', S, S, b + frame(), 'activity picture: the hidden drawing')

def a02():
    CUR[0] = 'activity02.svg'
    b = rect(0, 0, S, S, '#C8F4FF')
    b += tw('2601', 4, 14, 0.7) 
    b += rect(0, 3, S, 5, GREY2, GREY3, 0.8)
    k = 0.45
    tx, ty = 30, 8
    hook = (tx + 79 * k, ty + 47.5 * k)
    b += line(hook[0], hook[1], hook[0], 45, GREY3, 1.2, 'butt')
    b += g(crane.trolley_shapes(0), 'translate(%s %s) scale(%s)' % (fmt(tx), fmt(ty), fmt(k)))
    # the load with its word
    b += rect(hook[0] - 19, 45, 38, 4, '#C04000')
    b += rect(hook[0] - 21, 49, 42, 13, '#C0C0C0', '#000000', 0.7)
    b += text('mot', hook[0], 55.5, 10, '#000000', vcenter=True)
    # base and tower of words
    b += rect(0, 80, S, 17, '#0000FF')
    for j, (wd, w) in enumerate([('maison', 40), ('chat', 32), ('lune', 27)]):
        y = 80 - 10 * (j + 1)
        b += rect(22 - w / 2, y, w, 10, '#C0C0C0', '#000000', 0.7)
        b += text(wd, 22, y + 5, 7.5, '#000000', vcenter=True)
    b += rrect(52, 84, 38, 3, 1.5, WHITE) + rrect(8, 90, 60, 3, 1.5, WHITE)
    return svg('activity02.svg', S, S, b + frame(), 'activity picture: the crane')

def a03():
    CUR[0] = 'activity03.svg'
    b = rect(0, 0, S, S, '#80FFFF')
    b += rrect(9, 10, 84, 42, 5, '#808080', '#000000', 1)
    b += rrect(4, 6, 84, 42, 5, '#00C0C0', '#000000', 1)
    b += rrect(9, 11, 74, 32, 3, '#C0C0C0', '#000000', 1)
    word = 'MOT'
    cols, rows = 20, 9
    px, py = 3.55, 3.3
    x0 = 46 - (cols - 1) * px / 2
    y0 = 27 - (rows - 1) * py / 2
    for r in range(rows):
        for c in range(cols):
            lit = False
            cc = c - 1
            if 0 <= cc < 18 and 1 <= r <= 7:
                glyph = BOARD_GLYPHS[word[cc // 6]]
                lit = glyph[6 * (r + 2) + cc % 6] == '1'
            x, y = x0 + c * px, y0 + r * py
            b += circle(x, y, 1.45, '#FFFF00' if lit else '#C0C0C0', WHITE if lit else '#808080', 0.55)
    # the sentence with the answer typed in its gap
    b += rrect(8, 61, 80, 5, 2.5, '#0000C0')
    b += rrect(8, 74, 20, 5, 2.5, '#0000C0')
    b += rect(31, 69, 36, 15, WHITE, '#404040', 0.8)
    b += text('mot', 34, 76.5, 10.5, '#000000', anchor='start', vcenter=True)
    b += line(55.5, 71.5, 55.5, 81.5, '#000000', 0.9, 'butt')
    b += rrect(70, 74, 18, 5, 2.5, '#0000C0')
    b += rrect(8, 87, 56, 5, 2.5, '#0000C0')
    return svg('activity03.svg', S, S, b + frame(), 'activity picture: the lighted board')

def a04():
    CUR[0] = 'activity04.svg'
    b = rect(0, 0, S, S, '#80FFFF')
    k = 0.78
    def pc(kind, x, y, ch, rot=0):
        inner = puzzle.piece(kind, 0, 0) + text(ch, 23, 3 + 29, 30, '#FFFF00')
        t = 'translate(%s %s) scale(%s)' % (fmt(x), fmt(y), fmt(k))
        if rot: t += ' rotate(%s 23 23)' % fmt(rot)
        return g(inner, t)
    USED.setdefault('activity04.svg', set()).add('1f9e9')
    x0 = 4
    b += pc('first', x0, 10, 'J') + pc('middle', x0 + 35 * k, 10, 'E')
    b += line(x0 + 5, 10 + 46 * k, x0 + (34 * 3 + 13) * k - 5, 10 + 46 * k, '#000000', 2.2, 'butt')
    b += pc('last', 56, 56, 'U', rot=-14)
    # the countdown
    b += rrect(67, 5, 26, 17, 4, '#FFFF80', '#000000', 1.2)
    b += text('30', 80, 13.5, 12, '#000000', vcenter=True)
    return svg('activity04.svg', S, S, b + frame(), 'activity picture: the puzzle')

def a05():
    CUR[0] = 'activity05.svg'
    b = rect(0, 0, S, S, '#D6ECFB')
    b += tw('2601', 60, 52, 0.9) + tw('2601', -4, 60, 0.7)
    k = 0.66
    word = 'AIR'
    for i, ch in enumerate(word):
        x = 9 + i * 28
        y = 6 if i % 2 == 1 else 12
        shapes = balloons.balloon_shapes(*( (RED, DRED, '#F7B3BE') if i % 2 == 0 else (DBLUE, NAVY, '#BBDDF5')))
        b += line(x + 24 * k, y + 55 * k, x + 24 * k, 68, '#000000', 0.9, 'butt')
        b += g(shapes + text(ch, 22, 4 + 29, 32, '#FFFF00'), 'translate(%s %s) scale(%s)' % (fmt(x), fmt(y), fmt(k)))
    USED.setdefault('activity05.svg', set()).add('1f388')
    b += g(garland.garland_shapes(w=200, h=41, swags=2, per=6), 'translate(-3 64) scale(0.52)')
    return svg('activity05.svg', S, S, b + frame(), 'activity picture: the balloons')

def a06():
    CUR[0] = 'activity06.svg'
    b = rect(0, 0, S, S, '#C0FFC0')
    b += rect(-1, -1, 99, 62, '#00FF00', '#000000', 1.5)
    # the fun fact peeping out between the flowers
    for y in (12, 26, 40):
        b += rrect(6, y, 85, 5, 2.5, '#B8D8B8')
    fl = [flowers.flower513, flowers.flower514, flowers.flower515, flowers.flower516]
    k = 0.5
    letters = 'RSOLAINBUE'
    spots = [(0, 0), (1, 0), (3, 0), (0, 1), (2, 1), (3, 1), (1, 2), (2, 2), (3, 2), (0, 2)]
    for n, (c, r) in enumerate(spots):
        x = 2 + c * 23 + (0 if r % 2 == 0 else 0)
        y = 1 + r * 19.5
        b += g(fl[(n * 3) % 4](True) + text(letters[n], 21, 27, 32, WHITE), 'translate(%s %s) scale(%s)' % (fmt(x), fmt(y), fmt(k)))
    # the answer row under the sentence
    b += rect(17, 70, 63, 24, '#0000FF', '#000000', 1)
    for i, ch in enumerate('ÉTÉ'):
        b += g(rect(0, 0, 41, 41, '#00FF00') + fl[i + 1](True) + text(ch, 21, 27, 32, WHITE),
               'translate(%s 72) scale(%s)' % (fmt(19 + i * 20), fmt(0.49)))
    return svg('activity06.svg', S, S, b + frame(), 'activity picture: the flowers')

def a07():
    CUR[0] = 'activity07.svg'
    b = rect(0, 0, S, S, '#C0C0C0')
    b += rect(6, 4, 85, 89, '#FFFFC0', '#000000', 1.2)
    b += text('Bingo', 48.5, 15, 15, '#0000C0', vcenter=True)
    n = 5
    x0, y0, cw, ch = 6, 26, 85 / 5.0, 67 / 5.0
    for i in range(1, n):
        b += line(x0 + i * cw, y0, x0 + i * cw, y0 + n * ch, '#000000', 0.8, 'butt')
    for i in range(0, n):
        b += line(x0, y0 + i * ch, x0 + n * cw, y0 + i * ch, '#000000', 0.8, 'butt')
    letters = 'ESTRAMOLINDUCEPRANTSOLEMIR'
    for r in range(n):
        for c in range(n):
            cx, cy = x0 + (c + 0.5) * cw, y0 + (r + 0.5) * ch
            if r == c:
                b += circle(cx, cy, 5.6, '#0000C0')
                b += text(letters[r * n + c], cx, cy, 8, WHITE, vcenter=True)
            else:
                b += text(letters[r * n + c], cx, cy, 9, '#000000', vcenter=True)
    b += line(x0 + cw / 2, y0 + ch / 2, x0 + (n - 0.5) * cw, y0 + (n - 0.5) * ch, '#FF0000', 2.2)
    return svg('activity07.svg', S, S, b + frame(), 'activity picture: the bingo card')

def a08():
    CUR[0] = 'activity08.svg'
    b = rect(0, 0, S, S, '#D6ECFB')
    b += tw('2600', 70, 4, 0.6)
    b += rect(0, 66, S, 31, '#0000FF')
    k = 0.62
    for i, ch in enumerate('EAU'):
        x = 5 + i * 29
        b += g(duck.duck_shapes() + text(ch, 21.5, 20 + 28, 32, '#FF0000'), 'translate(%s %s) scale(%s)' % (fmt(x), fmt(66 - 54 * k), fmt(k)))
    for x, y in ((10, 76), (40, 84), (68, 74), (22, 90), (78, 88)):
        b += path('M%s %s q3 -2.5 6 0 q3 2.5 6 0' % (fmt(x), fmt(y)), stroke='#55ACEE', sw=1.3)
    return svg('activity08.svg', S, S, b + frame(), 'activity picture: the ducks')

def a09():
    CUR[0] = 'activity09.svg'
    b = rect(0, 0, S, S, '#C0C0C0')
    k = 0.24
    USED.setdefault('activity09.svg', set()).add('1f332')
    b += g(tree.fir_shapes(), 'translate(6.5 3) scale(%s)' % fmt(k))
    kb = 0.62
    spots = [(38, 20, 'N', 1), (50, 36, 'O', 0), (28, 42, 'Ë', 1), (58, 55, 'L', 0), (36, 61, 'A', 1), (16, 67, 'M', 0), (68, 71, 'I', 1)]
    for x, y, ch, red in spots:
        sh = baubles.bauble_shapes(RED, DRED, '#F4ABBA') if red else baubles.bauble_shapes(YELLOW, GOLD, '#FFF1C7', GREY2, GREY3)
        b += g(sh + text(ch, 12, 5 + 14.5, 16, WHITE if red else '#0000C0'), 'translate(%s %s) scale(%s)' % (fmt(x), fmt(y), fmt(kb)))
    return svg('activity09.svg', S, S, b + frame(), 'activity picture: the fir tree')

def a10():
    CUR[0] = 'activity10.svg'
    b = rect(0, 0, S, S, '#80FFFF')
    words = [['chat', 'lune', 'mot'], ['rue', 'été', '']]
    for t in range(2):
        ox = 3 + t * 47
        b += rrect(ox, 6, 44, 56, 3, DBROWN)
        b += rect(ox + 2, 8, 40, 52, '#FFFDF5')
        for r in range(4):
            y = 10 + r * 12.5
            b += line(ox + 4, y + 11, ox + 40, y + 11, GREY1, 0.8, 'butt')
            if r < 3 and words[t][r]:
                for p, ch in enumerate(words[t][r]):
                    b += tile(ox + 5 + p * 7, y, 7, 11, ch, 8.5, bw=0.4)
    # the table with the pool of letters
    b += poly([(4, 64), (93, 64), (96, 76), (1, 76)], TAN)
    b += rect(1, 76, 95, 3, BROWN)
    b += rect(4, 79, 5, 18, BROWN) + rect(88, 79, 5, 18, BROWN)
    for c, ch in enumerate('omrsneli'):
        b += tile(10 + c * 9.6, 63, 8, 11.5, ch, 8.5, bw=0.4)
    return svg('activity10.svg', S, S, b + frame(), 'activity picture: the tables')

if __name__ == '__main__':
    for f in (a01, a02, a03, a04, a05, a06, a07, a08, a09, a10): f()
