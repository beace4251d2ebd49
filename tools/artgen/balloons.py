from lib import *

def balloon_shapes(body, dark, light):
    """Balloon of the sky strip, 41 x 56: Twemoji's balloon without its string (the program draws it)."""
    s = 2.04
    b = tw('1f388', 0, 0, s, keep=[1, 2, 3], recolor={'#BB1A34': body, '#FCAB40': dark})
    # soft shading on the right and a shine at the top left, away from the letter
    b = g(b + path('M%s %s' % (fmt(28 * s), fmt(9 * s)) + ' C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % tuple(fmt(v * s / 2.2) for v in (61.6, 27, 52, 38, 46, 43, 52, 35, 57.5, 26, 58.5, 16)), dark)
          + path('M27.5 6.5 C30.5 3.6 34.5 2.5 38 2.7 C34 4.2 31 6.8 29.2 10.5 Z', light, extra=' transform="scale(%s)"' % fmt(s / 2.2)),
          'translate(20.3 1.2) rotate(-4) translate(%s 0)' % fmt(-19 * s))
    return b

def balloons():
    CUR[0] = 'screen510.svg'
    svg('screen510.svg', 41, 56, balloon_shapes(RED, DRED, '#F7B3BE'), 'red balloon; the middle stays plain for the printed letter')
    CUR[0] = 'screen511.svg'
    svg('screen511.svg', 41, 56, balloon_shapes(DBLUE, NAVY, '#BBDDF5'), 'blue balloon; the middle stays plain for the printed letter')

if __name__ == '__main__':
    balloons()
