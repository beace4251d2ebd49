from lib import *
W, H = 660, 478

def title_word(word, cx, base, px):
    cols = [RED, ORANGE, '#E6B800', GREEN, DBLUE, PURPLE, RED, ORANGE, GREEN]
    advs = [glyph(ch)[0] * px / 100.0 for ch in word]
    track = px * 0.02
    total = sum(advs) + track * (len(word) - 1)
    x = cx - total / 2
    out_dark, out_white, fills = '', '', ''
    for i, ch in enumerate(word):
        c = x + advs[i] / 2
        rot = (-5, 4, -3, 5, -4, 3, -5, 4, -3)[i % 9]
        bob = (0, -8, -2, -10, -3, -9, 0, -7, -2)[i % 9]
        t = 'rotate(%s %s %s)' % (fmt(rot), fmt(c), fmt(base - px * 0.35))
        out_dark += g(text(ch, c, base + bob + 5, px, BLACK, stroke=BLACK, sw=16), t)
        out_white += g(text(ch, c, base + bob, px, WHITE, stroke=WHITE, sw=11), t)
        fills += g(text(ch, c, base + bob, px, cols[i % len(cols)]), t)
        x += advs[i] + track
    return out_dark + out_white + fills

def scene():
    CUR[0] = 'title.svg'
    b = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#5DADEC"/><stop offset="1" stop-color="#D6F0FF"/></linearGradient></defs>')
    b += rect(0, 0, W, H, 'url(#sky)')
    # sun, rainbow, clouds
    b += tw('1f308', 400, 150, 8.2)
    b += tw('2600', 566, 150, 1.9)
    b += tw('2601', 12, 150, 2.6) + tw('2601', 430, 150, 1.9) + tw('2601', 250, 118, 1.5)
    # rolling hills
    b += path('M0 330 C120 290 230 300 340 330 C450 360 560 300 660 310 L660 478 L0 478 Z', GREEN)
    b += path('M0 380 C150 350 300 380 420 400 C520 416 600 380 660 372 L660 478 L0 478 Z', DGREEN)
    # a tree and a few flowers
    b += tw('1f333', 262, 196, 3.3)
    b += tw('1f337', 600, 420, 1.3) + tw('1f33c', 560, 436, 1.1) + tw('1f33b', 300, 432, 1.2)
    # the open book and the quill writing in it
    b += tw('1f4d6', 330, 190, 8.0)
    for i, (y, w1) in enumerate([(258, 86), (276, 102), (294, 70), (312, 96)]):
        b += rrect(368, y, w1, 5, 2.5, '#B8C4CC')
    b += rrect(500, 258, 70, 5, 2.5, '#B8C4CC') + rrect(500, 276, 96, 5, 2.5, '#B8C4CC')
    b += path('M500 300 q10 -10 20 0 t20 0 t20 0', stroke=DBLUE, sw=4)
    b += tw('1fab6', 490 - 3.5 * 4.4, 304 - 29.5 * 4.4, 4.4)
    # letters flying out of the book
    letters = [('a', 360, 212, 44, RED, -12), ('B', 424, 178, 50, DBLUE, 8), ('é', 486, 210, 40, PURPLE, -6),
               ('ç', 628, 250, 40, ORANGE, 14), ('M', 292, 176, 40, GREEN, -10), ('o', 540, 186, 36, RED, 10),
               ('R', 216, 232, 34, ORANGE, 12), ('t', 612, 300, 36, DBLUE, -8)]
    for ch, x, y, px, col, rot in letters:
        t = 'rotate(%s %s %s)' % (fmt(rot), fmt(x), fmt(y))
        b += g(text(ch, x, y, px, WHITE, stroke=WHITE, sw=7) + text(ch, x, y, px, col), t)
    # a bird and a butterfly
    b += tw('1f426', 150, 168, 1.6, flip=True)
    b += tw('1f98b', 470, 380, 1.3)
    # the name
    b += title_word('LEXIPLUME', 330, 118, 104)
    # the chalkboard where the program prints the publisher, the author and the year
    b += rrect(8, 288, 300, 142, 10, DBROWN)
    b += rrect(12, 292, 292, 134, 8, BROWN)
    b += rrect(20, 300, 276, 118, 4, '#24473A')
    b += rrect(20, 300, 276, 6, 2, '#2E5748')
    b += rrect(14, 424, 288, 8, 3, '#A0553E')
    b += rrect(230, 418, 26, 6, 2, WHITE) + rrect(262, 418, 18, 6, 2, '#FFE066')
    b += path('M60 430 L44 470 M256 430 L272 470', stroke=DBROWN, sw=7)
    return svg('title.svg', W, H, b, 'title picture: the world of words and the quill')

if __name__ == '__main__':
    scene()
