from lib import *

def stem_leaves():
    b = path('M20.5 30 L20.5 41', stroke=DDGREEN, sw=2.4, cap='butt')
    b += path('M20 38 C15 32 8 32 5 34 C9 39 15 40 20 38 Z', DDGREEN)
    b += path('M21 37 C26 31 33 31 36 33 C32 38 26 39 21 37 Z', DDGREEN)
    return b

def daisy(petal, petal_dark, centre, centre_dark, n=8, cx=20.5, cy=17.5):
    """Round-petalled flower in the manner of Twemoji's blossom (1f33c)."""
    b = ''
    for k in range(n):
        a = 360.0 * k / n + 22.5
        b += ellipse(cx, cy - 10.5, 6.4, 8.6, petal_dark, extra=' transform="rotate(%s %s %s)"' % (fmt(a), fmt(cx), fmt(cy)))
        b += ellipse(cx, cy - 10.8, 5.4, 7.6, petal, extra=' transform="rotate(%s %s %s)"' % (fmt(a), fmt(cx), fmt(cy)))
    b += circle(cx, cy, 11, centre_dark) + circle(cx, cy, 10, centre)
    return b

def flower513(only_shapes=False):
    CUR[0] = CUR[0] if only_shapes else 'screen513.svg'
    USED.setdefault(CUR[0], set()).add('1f33c')
    b = stem_leaves() + daisy(DBLUE, NAVY, NAVY, '#1C4F78')
    if only_shapes: return b
    return svg('screen513.svg', 41, 41, b, 'blue flower; the heart stays plain for the printed letter')

def flower514(only_shapes=False):
    CUR[0] = CUR[0] if only_shapes else 'screen514.svg'
    # Twemoji hibiscus in purple, without its stamen (the letter goes there)
    b = tw('1f33a', 20.5 - 18 * 1.16, 0.2, 1.16, keep=[0, 1, 2, 3],
           recolor={'#F4ABBA': PURPLE, '#EA596E': DPURPLE, '#77B255': DDGREEN})
    b += circle(19.8, 17.8, 9.5, '#452A70')
    if only_shapes: return b
    return svg('screen514.svg', 41, 41, b, 'purple flower; the heart stays plain for the printed letter')

def flower515(only_shapes=False):
    CUR[0] = CUR[0] if only_shapes else 'screen515.svg'
    # Twemoji tulip in red
    b = tw('1f337', 20.5 - 18 * 1.2, -0.5, 1.2, sy=1.16, recolor={'#EA596E': DRED, '#F4ABBA': RED, '#77B255': DDGREEN})
    if only_shapes: return b
    return svg('screen515.svg', 41, 41, b, 'red tulip; the cup stays plain for the printed letter')

def flower516(only_shapes=False):
    CUR[0] = CUR[0] if only_shapes else 'screen516.svg'
    # Twemoji sunflower with a wider heart for the letter
    s = 1.22
    b = tw('1f33b', 20.5 - 18 * s, 17.5 - 14 * s, s, keep=[0, 1], recolor={'#3E721D': DDGREEN})
    b += circle(20.5, 17.5, 11.2, '#732700')
    b += circle(20.5, 17.5, 11.2, 'none', '#5A1E00', 1)
    if only_shapes: return b
    return svg('screen516.svg', 41, 41, b, 'sunflower; the heart stays plain for the printed letter')

if __name__ == '__main__':
    flower513(); flower514(); flower515(); flower516()
