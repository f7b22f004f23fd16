"""Mandarin Chinese in pinyin with tone digits (chi1, xue2xi2); the "pinyin" processor of the
display puts the tone marks on the right vowels. Verbs do not inflect: aspect and negation are
particles and adverbs (le, guo, zai, hui, bu, mei). "bu" takes the second tone before a fourth
tone (bu2 qu4), which a check rule notes in the variable #b."""
import sys
from langgen import Language

L = Language('Mandarin Chinese')
L.info = dict(
    code='cmn', family='Sino-Tibetan, Sinitic',
    speakers=(920000000, 1100000000),
    countries=['China', 'Taiwan', 'Singapore', 'Malaysia'],
    summary='Mandarin verbs have a single form. Aspect is shown by particles after the verb '
            '(le for a completed action, guo for experience) or adverbs before it (zai for an '
            'action in progress); the future takes hui or yao, negation bu, and mei for what '
            'has not happened. Written here in characters with their pinyin.',
    books=[dict(title='Mandarin Chinese: A Functional Reference Grammar',
                author='Charles N. Li; Sandra A. Thompson', publisher='University of California '
                'Press', edition=1, printplace='Berkeley', printyear=1981, id='9780520066106')],
    created='1.12.2026', status=(40, 'About a hundred common verbs'))

PR = ['我 wo3', '你 ni3', '他 ta1', '我们 wo3men5', '你们 ni3men5', '他们 ta1men5']
# Each form in characters, then in pinyin: 学习了 xuéxí le. The characters of a listed verb
# and of the particles come from the item's variables (#h the verb, #s the space after the
# characters, #1.. the particles), so a verb that is not listed is written in pinyin alone.
TENSES = [(1, 'Affirmative', '#h#s%root%'), (2, 'Perfective (le)', '#h#1#s%root% le5'),
          (3, 'Experiential (guo)', '#h#2#s%root% guo4'),
          (4, 'Progressive (zai)', '#3#h#szai4 %root%'), (5, 'Future (hui)', '#4#h#shui4 %root%'),
          (6, 'Negation (bu)', '#5#h#s#b %root%'), (7, 'Negated perfective (mei)', '#6#h#smei2 %root%')]
PARTICLES = '#1>了/#2>过/#3>在/#4>会/#5>不/#6>没/#s> '
for tid, name, _ in TENSES:
    L.tense(tid, name, 6, 0, PR)
L.groups = [('[L]', 'a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z'),
            ('[S]', '[L],[L][L],[L][L][L],[L][L][L][L],[L][L][L][L][L],[L][L][L][L][L][L]')]
p = L.pattern(1, 'every verb')
for tid, name, text in TENSES:
    L.simple(p, tid, [text] * 6, stem='')
L.rule('*', setvariable='#b>bu4')
L.rule('[S]4*', setvariable='#b>bu2', comment='bu2 before a fourth tone: bu2 qu4')
L.rule('[S]4', setvariable='#b>bu2')
L.rule('*', resulttype=1)
VERBS = [('chi1', '吃'), ('he1', '喝'), ('qu4', '去'), ('lai2', '来'), ('kan4', '看'),
         ('shuo1', '说'), ('xue2xi2', '学习'), ('mai3', '买'), ('zou3', '走'),
         ('lv3xing2', '旅行'), ('gong1zuo4', '工作'), ('shui4jiao4', '睡觉')]
VERBS += [tuple(x.split(':')) for x in '''
ting1:听 du2:读 xie3:写 zuo4:做 xiang3:想 yao4:要 xi3huan5:喜欢 ai4:爱 zhi1dao4:知道
ren4shi5:认识 jue2de5:觉得 zhao3:找 gei3:给 yong4:用 kai1:开 guan1:关 zhan4:站 pao3:跑
fei1:飞 kai1shi3:开始 jie2shu4:结束 hui2:回 jin4:进 chu1:出 zhu4:住 deng3:等
bang1zhu4:帮助 wen4:问 hui2da2:回答 da3:打 chuan1:穿 xi3:洗 wan2:玩 chang4:唱 tiao4:跳
xiao4:笑 ku1:哭 jiao1:教 jiao4:叫 song4:送 na2:拿 fang4:放 dai4:带 jie4:借 huan2:还
mai4:卖 fu4:付 hua1:花 dong3:懂 ming2bai5:明白 ji4de5:记得 wang4ji4:忘记 xi1wang4:希望
xiang1xin4:相信 jue2ding4:决定 zhun3bei4:准备 can1jia1:参加 jie4shao4:介绍 tao3lun4:讨论
yan2jiu1:研究 lian4xi2:练习 fu4xi2:复习 xiu1xi5:休息 yun4dong4:运动 you2yong3:游泳
chang4ge1:唱歌 tiao4wu3:跳舞 kai1che1:开车 shang4ban1:上班 xia4ban1:下班 qi3chuang2:起床
xi3zao3:洗澡 chi1fan4:吃饭 zuo4fan4:做饭 da3dian4hua4:打电话 jian4mian4:见面
liao2tian1:聊天 ban1:搬 huan4:换 xuan3:选 shi4:试 sheng1huo2:生活 fa1xian4:发现
chu1fa1:出发 dao4da2:到达 li2kai1:离开 hui2lai5:回来 jin4lai5:进来 chu1qu4:出去
tong2yi4:同意 fan3dui4:反对 gan3xie4:感谢 dan1xin1:担心 hai4pa4:害怕 sheng1qi4:生气
xu1yao4:需要 wan2cheng2:完成
gai3bian4:改变 ti2gao1:提高 zhao4gu5:照顾 bao3hu4:保护 da3sao3:打扫 zheng3li3:整理
jian3cha2:检查 jie3shi4:解释 fan1yi4:翻译 fang3wen4:访问 lv3you2:旅游 san4bu4:散步
gou4mai3:购买 shou1shi5:收拾 dai4biao3:代表 bi3sai4:比赛 jie1shou4:接受 ju3xing2:举行
'''.split()]
assert len({w for w, _ in VERBS}) == len(VERBS), 'a pinyin listed twice'
for w, han in sorted(VERBS):
    L.item(w, 1, setvariable='#h>%s/%s' % (han, PARTICLES))
# A verb typed in characters is found as its pinyin (学习 -> xue2xi2); longer words first.
L.preprocess = [(han, w) for w, han in sorted(VERBS, key=lambda x: -len(x[1]))]
# v is the usual way of typing ü; the processor then marks its tone
L.ime = ('pinyin', [('v', '00FC', True)])

if __name__ == '__main__':
    sys.stdout.write(L.xml())
