# Episodes 11 to 15: the mansion, the museum plan, the manager's fear, the lake, the old tape.

EP11 = """
- R=ruvi:Worried bg=14 bgm=Story_Serious@1 se=Hokou | 町はずれのふしぎな館。夜になると、窓にぼんやり明かりがともるという。 | The mysterious mansion at the edge of town. They say a faint light glows in its window at night. | 마을 외곽의 수상한 저택. 밤이 되면 창문에 희미한 불빛이 켜진다고 한다. | 镇边的奇妙洋馆。据说一到晚上，窗户里就会亮起朦胧的灯光。 | 鎮邊的奇妙洋館。據說一到晚上，窗戶裡就會亮起朦朧的燈光。
mgr L=mgr:Normal | アバターのモデルのお仕事で、ここの写真が要るの。外観だけ撮って帰りましょう。 | The avatar-model job needs photos of this place. Let's just shoot the outside and go. | 아바타 모델 일 때문에 여기 사진이 필요해. 외관만 찍고 돌아가자. | 虚拟形象模特的工作需要这里的照片。拍完外观就回去吧。 | 虛擬形象模特的工作需要這裡的照片。拍完外觀就回去吧。
ruvi R=:Troubled R?_23_SweatA_Random | は、はい。……今、窓のところで何か動きませんでした？ | R-right. ...Did something just move by the window? | 네, 네. ……방금 창가에서 뭔가 움직이지 않았어요? | 好、好的。……刚才窗边是不是有什么在动？ | 好、好的。……剛才窗邊是不是有什麼在動？
se=Door_Open bg=15 - | ぎい、と扉が開いた。中はほこりっぽく、古い写真とレコードが並んでいる。 | With a creak, the door swung open. Inside it was dusty, lined with old photos and records. | 끼익 하고 문이 열렸다. 안은 먼지투성이에, 오래된 사진과 레코드가 늘어서 있었다. | 吱呀一声，门开了。里面满是灰尘，摆着旧照片和唱片。 | 吱呀一聲，門開了。裡面滿是灰塵，擺著舊照片和唱片。
girl | ……だれ？ここ、わたしの家。 | ...Who are you? This is my house. | ……누구? 여기, 우리 집이야. | ……谁？这里是我家。 | ……誰？這裡是我家。
ruvi R=:Surprised R!VerticalShake R?_08_ExclamationB_Fall | ひゃあっ！？ | Eeek!? | 히야악!? | 呀啊！？ | 呀啊！？
mgr L=:Surprised | 女の子……？ひとりで住んでいるの？ | A little girl...? Do you live here alone? | 여자아이……? 혼자 사는 거니? | 小女孩……？你一个人住在这里吗？ | 小女孩……？妳一個人住在這裡嗎？
girl | おばあちゃんの家。おばあちゃんは入院してて、わたしが留守番してるの。 | It's my grandma's. She's in the hospital, so I'm looking after the house. | 할머니 집이야. 할머니는 입원하셔서 내가 집을 보고 있어. | 是奶奶家。奶奶住院了，我在看家。 | 是奶奶家。奶奶住院了，我在看家。
ruvi R=:Sad | ご、ごめんね！勝手に入っちゃって……。 | I-I'm so sorry! We just barged in... | 미, 미안해! 멋대로 들어와서……. | 对、对不起！我们擅自闯进来了……。 | 對、對不起！我們擅自闖進來了……。
girl | ……その声、知ってる。停電の夜に歌ってた人。 | ...I know that voice. You're the one who sang on the night of the blackout. | ……그 목소리, 알아. 정전된 밤에 노래하던 사람. | ……这个声音我知道。是停电那晚唱歌的人。 | ……這個聲音我知道。是停電那晚唱歌的人。
ruvi R=:Surprised R?_28_NoticeLine | 聞いててくれたの？ | You were listening? | 들어 줬었어? | 你听了吗？ | 妳聽了嗎？
girl | ひとりで真っ暗で、こわかった。でも歌が聞こえて、こわくなくなった。 | I was alone in the dark and scared. But then I heard the song, and I wasn't scared anymore. | 혼자 깜깜해서 무서웠어. 그런데 노래가 들려서 안 무서워졌어. | 一个人在黑暗里，好害怕。可是听到歌声，就不怕了。 | 一個人在黑暗裡，好害怕。可是聽到歌聲，就不怕了。
ruvi R=:Crying R?_45_HeartA | ……そっか。届いてたんだ。 | ...I see. It reached you. | ……그랬구나. 닿았었구나. | ……这样啊。传达到了啊。 | ……這樣啊。傳達到了啊。
bgm=Story_Main@1.5 ruvi R=:Smiling R!Approach | ねえ、一緒に配信、見てみる？ここからでも、みんなとお話できるんだよ。 | Hey, want to watch a stream together? You can talk with everyone, right from here. | 있지, 같이 방송 볼래? 여기서도 모두랑 이야기할 수 있어. | 呐，要不要一起看直播？在这里也能和大家聊天哦。 | 吶，要不要一起看直播？在這裡也能和大家聊天喔。
girl | ……いいの？ | ...Can I? | ……그래도 돼? | ……可以吗？ | ……可以嗎？
mgr L=:Smiling | もちろん。それから、おばあさんのお見舞いの帰りに、この家の掃除も手伝わせてね。 | Of course. And on our way back from visiting your grandma, let us help tidy up this house. | 물론이지. 그리고 할머니 병문안 가는 길에, 이 집 청소도 돕게 해 줘. | 当然。还有，探望完你奶奶回来，让我们帮忙打扫这栋房子吧。 | 當然。還有，探望完妳奶奶回來，讓我們幫忙打掃這棟房子吧。
- se=Holo_Window | ルヴィがスマホで配信をつなぐと、女の子は小さな画面をじっと見つめた。 | When Ruvi started a stream on her phone, the girl stared intently at the little screen. | 루비가 스마트폰으로 방송을 켜자, 여자아이는 작은 화면을 가만히 바라보았다. | 露薇用手机开了直播，女孩目不转睛地盯着小小的屏幕。 | 露薇用手機開了直播，女孩目不轉睛地盯著小小的螢幕。
chat | 「どこにいるの？」「古いお屋敷？」「雰囲気ある」 | "Where are you?" "An old mansion?" "So atmospheric." | "어디야?" "오래된 저택?" "분위기 있다" | “你在哪？”“老宅子？”“好有氛围” | 「妳在哪？」「老宅子？」「好有氛圍」
girl | ……みんな、しゃべってる。 | ...Everyone's talking. | ……다들 말하고 있어. | ……大家都在说话。 | ……大家都在說話。
ruvi R=:Smiling R?_45_HeartA | ひとりじゃないよ。見てる人も、わたしもいる。 | You're not alone. There are the viewers, and there's me. | 혼자가 아니야. 보는 사람들도, 나도 있어. | 你不是一个人哦。有看直播的大家，还有我。 | 妳不是一個人喔。有看直播的大家，還有我。
girl | ……また来てくれる？ | ...Will you come again? | ……또 와 줄 거야? | ……还会再来吗？ | ……還會再來嗎？
ruvi R!Nod | もちろん！ | Of course! | 물론이지! | 当然！ | 當然！
girl | うん。……おばあちゃんね、昔は歌のお仕事をしてた人を、よく知ってたんだって。 | Okay. ...Grandma says she used to know someone who sang for a living, long ago. | 응. ……할머니는 옛날에 노래 일을 하던 사람을 잘 알았대. | 嗯。……奶奶说，她以前很熟悉一位唱歌的人。 | 嗯。……奶奶說，她以前很熟悉一位唱歌的人。
ruvi R=:Questioning R?_01_QuestionA R!ReturnToPosition | 歌のお仕事……？ | Someone who sang...? | 노래 일……? | 唱歌的人……？ | 唱歌的人……？
- | 棚の上の古い写真には、マイクを握る若い女性が写っていた。顔はよく見えない。 | An old photo on the shelf showed a young woman gripping a microphone. Her face was hard to make out. | 선반 위 오래된 사진에는 마이크를 쥔 젊은 여성이 찍혀 있었다. 얼굴은 잘 보이지 않았다. | 架子上的旧照片里，是一位握着麦克风的年轻女性。看不清她的脸。 | 架子上的舊照片裡，是一位握著麥克風的年輕女性。看不清她的臉。
ruvi R=:Normal | この人……。 | This woman... | 이 사람……. | 这个人……。 | 這個人……。
"""

EP12 = """
boss R=ruvi:Normal bg=16 bgm=Story_Main@1 se=Door_Open | よく来てくれた。町長として、ルヴィさんにはお礼を言わなければと思っていたんだ。 | Thank you for coming. As mayor, I've been meaning to thank you in person, Ruvi. | 잘 와 주었네. 촌장으로서 루비 양에게 꼭 감사 인사를 하고 싶었어. | 欢迎你来。作为镇长，我一直想当面感谢露薇小姐。 | 歡迎妳來。作為鎮長，我一直想當面感謝露薇小姐。
ruvi R=:Embarrassed R?_17_Embarrassed | と、とんでもないです！ | Oh, please, it's nothing! | 아, 아니에요! | 哪、哪里的话！ | 哪、哪裡的話！
sec | 町の人口は、この一年で倍になりました。空き家も、ほとんど埋まっています。 | The town's population has doubled this year. Nearly every empty house is occupied. | 마을 인구는 이 1년 동안 두 배가 되었습니다. 빈집도 거의 다 찼고요. | 这一年小镇人口翻了一倍。空房子几乎都住满了。 | 這一年小鎮人口翻了一倍。空房子幾乎都住滿了。
boss | そこでだ。町の記念に、<r="うたひめ">歌姫</r>のミュージアムを建てる。 | And so, to mark it, the town will build a museum for the Diva. | 그래서 말인데. 마을 기념으로 디바의 뮤지엄을 짓기로 했네. | 所以，为了纪念，我们要建一座歌姬博物馆。 | 所以，為了紀念，我們要建一座歌姬博物館。
ruvi R=:Questioning R?_01_QuestionA | 歌姫……？ | The Diva...? | 디바……? | 歌姬……？ | 歌姬……？
boss | 昔、この町から世界へ羽ばたいた歌い手がいた。誰もが彼女を「歌姫」と呼んだ。 | Long ago, a singer from this town took flight and sang to the world. Everyone called her "the Diva". | 옛날, 이 마을에서 세계로 날아오른 가수가 있었지. 모두가 그녀를 '디바'라고 불렀어. | 很久以前，有位歌手从这座小镇飞向了世界。大家都叫她“歌姬”。 | 很久以前，有位歌手從這座小鎮飛向了世界。大家都叫她「歌姬」。
boss | だがある日、彼女は突然舞台を降りた。それからこの町も、少しずつ静かになっていった。 | But one day she suddenly left the stage. And after that, this town slowly fell quiet too. | 하지만 어느 날 그녀는 갑자기 무대에서 내려왔어. 그 뒤로 이 마을도 조금씩 조용해졌지. | 可是有一天，她突然离开了舞台。从那以后，小镇也渐渐冷清了。 | 可是有一天，她突然離開了舞台。從那以後，小鎮也漸漸冷清了。
ruvi R=:Sad | そんなことが……。 | I had no idea... | 그런 일이……. | 原来发生过这样的事……。 | 原來發生過這樣的事……。
sec | ミュージアムには展示室と、大きな塔を建てる計画です。完成には、町の力がもっと必要ですが。 | The plan is an exhibition hall and a tall tower. To finish it, the town will need to grow stronger still. | 뮤지엄에는 전시실과 큰 탑을 세울 계획입니다. 완성하려면 마을의 힘이 더 필요하지만요. | 博物馆计划建展厅和一座高塔。不过要完工，还需要小镇更多的力量。 | 博物館計畫建展廳和一座高塔。不過要完工，還需要小鎮更多的力量。
boss | 塔ができたら、そのてっぺんの下で歌ってほしい。この町の、新しい声として。 | When the tower is done, I'd like you to sing beneath it. As this town's new voice. | 탑이 완성되면 그 꼭대기 아래에서 노래해 주었으면 하네. 이 마을의 새로운 목소리로서. | 塔建成后，希望你能在塔下唱歌。作为这座小镇新的声音。 | 塔建成後，希望妳能在塔下唱歌。作為這座小鎮新的聲音。
ruvi R=:Surprised R!VerticalShake R?_07_ExclamationA_Balloon | わ、わたしが！？ | M-me!? | 제, 제가요!? | 我、我吗！？ | 我、我嗎！？
mgr L=mgr:Serious | ……大きな話ですね。少し、考える時間をいただけますか。 | ...That's a big request. Could we have a little time to think it over? | ……큰 이야기네요. 생각할 시간을 조금 주시겠어요? | ……这是件大事。能给我们一点时间考虑吗？ | ……這是件大事。能給我們一點時間考慮嗎？
boss | もちろんだ。急ぐ話ではない。塔が建つのも、まだ先だからね。 | Of course. There's no hurry. The tower is a long way off yet. | 물론이지. 서두를 일은 아니야. 탑이 서는 것도 아직 멀었으니. | 当然。不着急。塔建成还早着呢。 | 當然。不著急。塔建成還早著呢。
bg=17 bgm=Story_Op_Inst_Loop@1.5 - | 帰り道、ふたりは建設予定地の前を通った。まだ<r="くい">杭</r>が数本立っているだけの、広い空き地。 | On the way back, they passed the building site. A wide empty lot with just a few stakes in the ground. | 돌아오는 길, 두 사람은 건설 예정지 앞을 지나갔다. 말뚝 몇 개만 박혀 있는 넓은 공터. | 回去的路上，两人路过了预定的建设用地。那是一片只插着几根木桩的空地。 | 回去的路上，兩人路過了預定的建設用地。那是一片只插著幾根木樁的空地。
ruvi R=:EyesClosed | いつか、そこで歌えたらいいな。 | It would be wonderful to sing there someday. | 언젠가 거기서 노래할 수 있으면 좋겠다. | 如果有一天能在那里唱歌就好了。 | 如果有一天能在那裡唱歌就好了。
mgr L=:Worried | ……嬉しい？それとも、こわい？ | ...Are you happy? Or scared? | ……기뻐? 아니면 무서워? | ……开心吗？还是害怕？ | ……開心嗎？還是害怕？
ruvi R=:MelancholySmile | 両方です。でも、こわいのは大事にしてる証拠、でしたよね。 | Both. But being scared proves how much you care, right? | 둘 다요. 그래도 무서운 건 소중히 여긴다는 증거, 였죠? | 两种都有。不过，害怕就是珍惜的证明，对吧？ | 兩種都有。不過，害怕就是珍惜的證明，對吧？
mgr L=:Surprised L?_28_NoticeLine | ……覚えてたのね。 | ...You remembered. | ……기억하고 있었구나. | ……你还记得啊。 | ……妳還記得啊。
ruvi R=:Smiling R!Bounce | 塔が建つまでに、いちばん上まで届く声にします！ | By the time the tower's up, I'll have a voice that reaches the very top! | 탑이 설 때까지, 맨 꼭대기까지 닿는 목소리로 만들 거예요! | 在塔建成之前，我要练出能传到塔顶的声音！ | 在塔建成之前，我要練出能傳到塔頂的聲音！
bg=01 bgm=Story_Main@1 - | 事務所に戻ると、ルヴィは町の地図を広げた。 | Back at the office, Ruvi spread out the town map. | 사무소로 돌아온 루비는 마을 지도를 펼쳤다. | 回到事务所，露薇摊开了小镇的地图。 | 回到事務所，露薇攤開了小鎮的地圖。
ruvi R=:Serious | ミュージアムを建てるには、もっと人が住める家と、お店と……。 | To build the museum, we'll need more homes for people, and shops, and... | 뮤지엄을 지으려면 사람이 더 살 수 있는 집이랑 가게랑……. | 要建博物馆，得有更多能住人的房子，还有店铺……。 | 要建博物館，得有更多能住人的房子，還有店鋪……。
mgr L=:Normal | 案件をこなして、お金を貯めて、建物を増やす。今までどおりよ。ちょっとだけ大きいだけ。 | Finish jobs, save money, add buildings. Same as always. Just a little bigger. | 의뢰를 해내고, 돈을 모으고, 건물을 늘린다. 지금까지랑 같아. 조금 클 뿐이야. | 完成委托、存钱、增加建筑。和以前一样。只是规模稍微大一点。 | 完成委託、存錢、增加建築。和以前一樣。只是規模稍微大一點。
ruvi R=:Smiling | ちょっとだけ、ですね。 | Just a little, huh. | 조금만, 이네요. | 只是稍微，对吧。 | 只是稍微，對吧。
mgr L=:Smiling L?_32_Laugh | ええ、ちょっとだけ。 | Yes, just a little. | 응, 조금만. | 嗯，只是稍微。 | 嗯，只是稍微。
- | 地図の真ん中、まだ何もない空き地に、ルヴィは赤いペンで小さな星を描いた。 | In the middle of the map, on the empty lot, Ruvi drew a little star in red pen. | 지도 한가운데, 아직 아무것도 없는 공터에 루비는 빨간 펜으로 작은 별을 그렸다. | 在地图正中间那块还空着的地上，露薇用红笔画了一颗小星星。 | 在地圖正中間那塊還空著的地上，露薇用紅筆畫了一顆小星星。
"""

EP13 = """
- L=mgr:Normal bg=18 bgm=Story_Cry@1.5 se=Hokou | 夕暮れの屋上。マネージャーは、ひとりで町を見下ろしていた。 | The rooftop at sunset. The manager stood alone, looking down at the town. | 해 질 녘 옥상. 매니저는 혼자 마을을 내려다보고 있었다. | 黄昏的屋顶。经纪人独自俯瞰着小镇。 | 黃昏的屋頂。經紀人獨自俯瞰著小鎮。
ruvi R=ruvi:Questioning se=Door_Open | マネージャーさん？ここにいたんですね。 | Manager? So this is where you were. | 매니저님? 여기 계셨네요. | 经纪人？原来你在这里。 | 經紀人？原來妳在這裡。
mgr L=:MelancholySmile | ……ルヴィ。町、ずいぶん大きくなったわね。 | ...Ruvi. The town's grown so much, hasn't it? | ……루비. 마을, 꽤 커졌네. | ……露薇。小镇变大了好多呢。 | ……露薇。小鎮變大了好多呢。
ruvi R=:Smiling | はい！ミュージアムの工事も始まりましたし！ | Yes! And construction on the museum has started! | 네! 뮤지엄 공사도 시작됐고요! | 嗯！博物馆也开工了！ | 嗯！博物館也開工了！
mgr L=:Normal | 今日の配信のコメント、読んだ？ | Did you read the comments on today's stream? | 오늘 방송 댓글 읽었어? | 今天直播的弹幕，你看了吗？ | 今天直播的留言，妳看了嗎？
ruvi R=:Troubled | ……はい。ひどいことを書く人も、いました。 | ...Yes. Some people wrote cruel things. | ……네. 심한 말을 쓰는 사람도 있었어요. | ……嗯。也有人写了很过分的话。 | ……嗯。也有人寫了很過分的話。
mgr L=:Worried | 消しても消しても、増えていく。あなたが大きくなるほどね。 | Delete them and more keep coming. The bigger you get, the more there are. | 지워도 지워도 늘어나. 네가 커질수록. | 删了又删，还是越来越多。你越红就越多。 | 刪了又刪，還是越來越多。妳越紅就越多。
ruvi R=:MelancholySmile | でも、それ以上に「がんばれ」がありました。 | But there were even more "hang in there"s. | 그래도 그보다 더 많은 '힘내'가 있었어요. | 不过，“加油”比那些还要多。 | 不過，「加油」比那些還要多。
mgr L=:Sad | 本当はね、あなたを守れるか不安なの。 | Truth is, I'm afraid I can't protect you. | 사실은 말이야, 내가 널 지킬 수 있을지 불안해. | 其实啊，我很不安，不知道能不能保护好你。 | 其實啊，我很不安，不知道能不能保護好妳。
ruvi R=:Surprised R?_07_ExclamationA | え……？ | Huh...? | 네……? | 诶……？ | 欸……？
mgr L=:Sad L!StaggerDown/Slow | 配信が大きくなれば、心ない声も増える。ランキングの上には、厳しい世界がある。 | As a stream grows, so do the cruel voices. At the top of the ranking, the world is harsh. | 방송이 커지면 무정한 목소리도 늘어나. 랭킹 위에는 혹독한 세계가 있어. | 直播做大了，恶意的声音也会变多。排行榜的顶端，是个严酷的世界。 | 直播做大了，惡意的聲音也會變多。排行榜的頂端，是個嚴酷的世界。
mgr L=:Troubled | わたし、前にも一度、担当していた子を潰してしまいそうになったことがあるの。 | Once before, I nearly crushed a girl I was managing. | 나, 전에도 한 번 담당하던 아이를 망가뜨릴 뻔한 적이 있어. | 我以前也差点毁掉过一个我负责的孩子。 | 我以前也差點毀掉過一個我負責的孩子。
mgr | 数字ばかり追いかけさせて。あの子が笑わなくなったことに、気づくのが遅れた。 | I kept her chasing numbers. I noticed too late that she had stopped smiling. | 숫자만 쫓게 만들었어. 그 아이가 웃지 않게 된 걸 너무 늦게 알아차렸지. | 我只让她追逐数字。等我发现她不再笑了，已经太迟了。 | 我只讓她追逐數字。等我發現她不再笑了，已經太遲了。
ruvi R=:Sad | そんなことが……。 | I never knew... | 그런 일이……. | 原来还有这样的事……。 | 原來還有這樣的事……。
mgr L=:Crying | だから、あなたが上に行くほど、こわくなる。また同じことをしてしまうんじゃないかって。 | So the higher you climb, the more scared I get. That I'll do the same thing again. | 그래서 네가 위로 올라갈수록 무서워져. 또 같은 짓을 하게 되는 건 아닐까 하고. | 所以你爬得越高，我就越害怕。怕自己又犯同样的错。 | 所以妳爬得越高，我就越害怕。怕自己又犯同樣的錯。
ruvi R=:Serious R!Approach | マネージャーさん。 | Manager. | 매니저님. | 经纪人。 | 經紀人。
ruvi | わたしが怖くなったとき、ちゃんと気づいてくれたのは、マネージャーさんです。 | When I got scared, you were the one who noticed. | 제가 무서워졌을 때, 제대로 알아차려 준 건 매니저님이에요. | 在我害怕的时候，是你察觉到了。 | 在我害怕的時候，是妳察覺到了。
ruvi R=:Smiling | 休めって言ってくれたのも、夜食を置いてくれたのも。 | You told me to rest. You left me late-night snacks. | 쉬라고 말해 준 것도, 야식을 두고 가 준 것도요. | 叫我休息的是你，给我留宵夜的也是你。 | 叫我休息的是妳，給我留宵夜的也是妳。
ruvi R=:Smiling R?_34_Flower | 一緒なら大丈夫。わたしたち、チームでしょ？ | We'll be fine together. We're a team, aren't we? | 함께라면 괜찮아요. 우리, 팀이잖아요? | 只要在一起就没问题。我们是一个团队，对吧？ | 只要在一起就沒問題。我們是一個團隊，對吧？
mgr L=:Surprised L?_28_NoticeLine | ……チーム。 | ...A team. | ……팀. | ……团队。 | ……團隊。
ruvi R!ReturnToPosition | わたしが笑わなくなったら、そのときは言ってください。わたしも、マネージャーさんが無理してたら言います。 | If I ever stop smiling, tell me. And if you're pushing yourself too hard, I'll tell you. | 제가 웃지 않게 되면 그땐 말해 주세요. 저도 매니저님이 무리하면 말할게요. | 如果我不再笑了，那时请告诉我。要是你太勉强，我也会说的。 | 如果我不再笑了，那時請告訴我。要是妳太勉強，我也會說的。
mgr L=:TiredSmile L!ReturnToPosition L?_19_ReliefSigh | ……ふふ。担当にこんなこと言われるなんてね。 | ...Heh. Imagine hearing that from the talent I'm supposed to look after. | ……후후. 담당하는 아이한테 이런 말을 듣다니. | ……呵呵。没想到会被自己负责的孩子这么说。 | ……呵呵。沒想到會被自己負責的孩子這麼說。
mgr L=:Smiling | ありがとう、ルヴィ。……約束するわ。数字より、あなたの笑顔を見る。 | Thank you, Ruvi. ...I promise. I'll watch your smile before the numbers. | 고마워, 루비. ……약속할게. 숫자보다 네 웃는 얼굴을 볼게. | 谢谢你，露薇。……我答应你。比起数字，我会先看你的笑容。 | 謝謝妳，露薇。……我答應妳。比起數字，我會先看妳的笑容。
bgm=Story_Main@2 - | 夕日が沈み、町にひとつ、またひとつと明かりがともっていった。 | The sun went down, and one by one the town's lights came on. | 해가 지고, 마을에 불빛이 하나, 또 하나 켜져 갔다. | 夕阳西沉，小镇的灯火一盏接一盏地亮了起来。 | 夕陽西沉，小鎮的燈火一盞接一盞地亮了起來。
mgr L=:Smiling | さ、戻りましょう。明日の台本、まだ半分なの。 | Come on, let's head back. Tomorrow's script is only half done. | 자, 돌아가자. 내일 대본, 아직 절반이야. | 好了，回去吧。明天的剧本才写了一半。 | 好了，回去吧。明天的劇本才寫了一半。
ruvi R=:Smiling R!Bounce | チームで仕上げましょう！ | Let's finish it as a team! | 팀으로 완성해요! | 我们团队一起完成吧！ | 我們團隊一起完成吧！
"""

EP14 = """
town R=ruvi:Normal bg=19 bgm=Story_Main@1 se=Hokou pan=right | 湖のほとりにも、家が建ち始めたよ。 | Houses are going up by the lake now, too. | 호숫가에도 집이 들어서기 시작했어. | 湖畔也开始盖房子了。 | 湖畔也開始蓋房子了。
ruvi R=:Surprised R?_38_Sparkle | 町がどんどん大きくなってく！ | The town keeps getting bigger and bigger! | 마을이 점점 커지고 있어! | 小镇越变越大了！ | 小鎮越變越大了！
town | 最後の地区が開いたからね。釣り人に、画家に、星好きの学生まで引っ越してきた。 | The last district's opened up. Anglers, painters, even a stargazing student have moved in. | 마지막 지구가 열렸으니까. 낚시꾼에, 화가에, 별을 좋아하는 학생까지 이사 왔어. | 最后一个街区开放了嘛。钓鱼的、画画的，连爱看星星的学生都搬来了。 | 最後一個街區開放了嘛。釣魚的、畫畫的，連愛看星星的學生都搬來了。
mgr L=mgr:Smiling | 町の地図、もう全部埋まりそうね。 | The town map is nearly filled in. | 마을 지도도 거의 다 찼네. | 小镇的地图，快要全部填满了呢。 | 小鎮的地圖，快要全部填滿了呢。
ruvi R=:Smiling | 最初は、コンビニと古い商店しかなかったのに。 | At first, there was just a corner store and a few old shops. | 처음엔 편의점이랑 낡은 가게밖에 없었는데. | 一开始明明只有便利店和几家旧店铺。 | 一開始明明只有便利商店和幾家舊店鋪。
pan=reset town | そうそう、湖の上で配信してくれないかって、漁師の連中が言ってたよ。 | Oh, and the fishermen were asking if you'd stream from out on the lake. | 참, 호수 위에서 방송해 줄 수 없냐고 어부들이 그러더라. | 对了，渔民们问你能不能在湖上直播。 | 對了，漁民們問妳能不能在湖上直播。
ruvi R=:Questioning R?_01_QuestionA | 湖の上で……？ | On the lake...? | 호수 위에서……? | 在湖上……？ | 在湖上……？
town | ボートを出すってさ。湖の夕焼けを、町の外の人にも見せたいんだと。 | They'll take you out in a boat. They want folks outside town to see the sunset over the lake. | 배를 띄운대. 호수의 노을을 마을 밖 사람들한테도 보여 주고 싶다나. | 他们说要出船。想让镇外的人也看看湖上的晚霞。 | 他們說要出船。想讓鎮外的人也看看湖上的晚霞。
ruvi R=:Smiling R!Bounce | やります！ | I'm in! | 할게요! | 我来！ | 我來！
- se=Hokou | 夕方。漁師さんのボートに、カメラとマイクと、ルヴィが乗りこんだ。 | Evening. Into the fisherman's boat went a camera, a microphone, and Ruvi. | 저녁. 어부의 배에 카메라와 마이크, 그리고 루비가 올라탔다. | 傍晚。渔民的船上，装上了摄像头、麦克风，还有露薇。 | 傍晚。漁民的船上，裝上了攝影機、麥克風，還有露薇。
town | 揺れるから気をつけなよ！ | Mind yourself, she rocks! | 흔들리니까 조심해! | 船会晃，小心点！ | 船會晃，小心點！
ruvi R=:Troubled R?_23_SweatA_Random | ゆ、揺れますね……！機材、落とさないように……。 | I-it really rocks...! Mustn't drop the gear... | 흐, 흔들리네요……! 장비 떨어뜨리지 않게……. | 好、好晃……！可别把器材掉下去……。 | 好、好晃……！可別把器材掉下去……。
bgm=Story_Stream@1 se=Button_Click pan=left ruvi | こんばんルヴィ！今日は湖の上から、夕焼けと一緒にお届けします！ | Good evening! Tonight I'm coming to you from out on the lake, along with the sunset! | 안녕하루비! 오늘은 호수 위에서 노을과 함께 보내 드려요! | 晚上好！今天在湖上，和晚霞一起为大家直播！ | 晚上好！今天在湖上，和晚霞一起為大家直播！
chat se=Holo_Window@0.3 | 「きれい」「空の色やばい」「行ってみたい」 | "Gorgeous." "Look at that sky." "I want to go there." | "예쁘다" "하늘 색 미쳤다" "가 보고 싶어" | “好美”“天空的颜色绝了”“好想去” | 「好美」「天空的顏色絕了」「好想去」
chat | 「この町、どこにあるの？」 | "Where is this town?" | "이 마을 어디에 있어?" | “这个小镇在哪里？” | 「這個小鎮在哪裡？」
ruvi R=:Smiling R?_34_Flower | 湖と、丘と、川と……みんなで育ててる町です！いつでも遊びに来てください！ | It's a town of a lake, a hill and a river... a town we're all growing together! Come visit anytime! | 호수랑 언덕이랑 강이랑…… 다 같이 키워 가는 마을이에요! 언제든 놀러 오세요! | 有湖、有山丘、有河……是大家一起培育的小镇！随时欢迎来玩！ | 有湖、有山丘、有河……是大家一起培育的小鎮！隨時歡迎來玩！
chat | 「今度の休み、行ってみる」「湖の近くに住みたい」 | "I'll visit on my next day off." "I want to live by that lake." | "다음 휴일에 가 봐야지" "호수 근처에 살고 싶다" | “下次放假去看看”“想住在湖边” | 「下次放假去看看」「想住在湖邊」
pan=reset bgm=Story_Main@1 se=Haishin_end - | 配信を終えると、岸で町の人たちが手を振っていた。 | When the stream ended, the townsfolk were waving from the shore. | 방송을 마치자 물가에서 마을 사람들이 손을 흔들고 있었다. | 直播结束时，镇上的人们正在岸边挥手。 | 直播結束時，鎮上的人們正在岸邊揮手。
mgr L=:Normal | 来週から、観光のお客さんが増えそうよ。 | Looks like we'll get more tourists starting next week. | 다음 주부터 관광객이 늘어날 것 같아. | 下周开始，游客应该会变多了。 | 下週開始，遊客應該會變多了。
ruvi R=:Smiling R!Bounce | じゃあ、湖の近くにもっと家を建てなきゃ！ | Then we'll need more houses by the lake! | 그럼 호숫가에 집을 더 지어야겠네요! | 那得在湖边多盖些房子了！ | 那得在湖邊多蓋些房子了！
mgr L=:Smiling | 頼もしいわね、町づくり担当さん。 | How reassuring, Madam Town Planner. | 든든하네, 마을 만들기 담당님. | 真可靠啊，城镇建设负责人。 | 真可靠啊，城鎮建設負責人。
ruvi R=:Normal | ……マネージャーさん。湖の向こうの古い建物、あれは何ですか？ | ...Manager. That old building across the lake, what is it? | ……매니저님. 호수 건너편의 오래된 건물, 저건 뭐예요? | ……经纪人。湖对岸那栋旧建筑是什么？ | ……經紀人。湖對岸那棟舊建築是什麼？
mgr L=:Serious | 昔のレコード会社の倉庫よ。町が静かになってから、ずっと閉まったまま。 | An old record label's storehouse. It's been shut ever since the town went quiet. | 옛 레코드 회사 창고야. 마을이 조용해진 뒤로 계속 닫혀 있어. | 以前唱片公司的仓库。小镇冷清下来后，就一直关着。 | 以前唱片公司的倉庫。小鎮冷清下來後，就一直關著。
town | そういや、町長が今度あそこを片付けるって言ってたな。古いテープが山ほどあるらしい。 | Come to think of it, the mayor said he's clearing it out soon. Seems there are heaps of old tapes. | 그러고 보니 촌장님이 조만간 거기를 정리한다고 하더라. 오래된 테이프가 산더미래. | 说起来，镇长说最近要整理那里。听说有一大堆旧磁带。 | 說起來，鎮長說最近要整理那裡。聽說有一大堆舊磁帶。
ruvi R=:Questioning R?_03_QuestionB_Dots | 古いテープ……。 | Old tapes... | 오래된 테이프……. | 旧磁带……。 | 舊磁帶……。
- | 湖面に映る最後の夕日が、ゆらりと揺れて消えた。 | The last of the sunset, mirrored on the lake, wavered and was gone. | 호수에 비친 마지막 노을이 흔들리다 사라졌다. | 映在湖面上的最后一抹夕阳，轻轻摇晃着消失了。 | 映在湖面上的最後一抹夕陽，輕輕搖晃著消失了。
"""

EP15 = """
- R=ruvi:Normal bg=20 bgm=Story_Down@1.5 se=Door_Open | レコード会社の古い倉庫。ほこりをかぶった棚に、ラベルの色あせたテープが並んでいる。 | The old record label's storehouse. Tapes with faded labels lined the dusty shelves. | 레코드 회사의 오래된 창고. 먼지 쌓인 선반에 라벨이 바랜 테이프들이 늘어서 있다. | 唱片公司的旧仓库。积满灰尘的架子上，摆着标签褪色的磁带。 | 唱片公司的舊倉庫。積滿灰塵的架子上，擺著標籤褪色的磁帶。
mgr L=mgr:Normal | 展示に使えるものがないか、町長に頼まれたの。……これ、「歌姫・未発表」って書いてある。 | The mayor asked us to look for anything worth exhibiting. ...This one says "The Diva, unreleased". | 전시에 쓸 만한 게 있는지 촌장님이 부탁하셨어. ……이거, '디바·미발표'라고 적혀 있어. | 镇长拜托我们找找有没有能展出的东西。……这盘写着“歌姬·未发表”。 | 鎮長拜託我們找找有沒有能展出的東西。……這盤寫著「歌姬·未發表」。
ruvi R=:Surprised R?_07_ExclamationA | 歌姫の……！聞いてみてもいいですか？ | The Diva's...! Can we listen to it? | 디바의……! 들어 봐도 돼요? | 歌姬的……！可以听听看吗？ | 歌姬的……！可以聽聽看嗎？
se=Button_Click - | カチリ。古いデッキが回りはじめ、ざらついた音の向こうから声が聞こえてきた。 | Click. The old deck began to turn, and through the hiss came voices. | 딸깍. 낡은 데크가 돌기 시작하고, 지직거리는 소리 너머로 목소리가 들려왔다. | 咔哒。旧卡座转了起来，沙沙的杂音后传来了人声。 | 喀噠。舊卡座轉了起來，沙沙的雜音後傳來了人聲。
pastpro fx=vig | じゃあ、もう一回いこう。今度は、誰かひとりに向けて歌ってみて。 | All right, one more take. This time, sing it to one particular person. | 그럼 한 번 더 가자. 이번엔 누군가 한 사람을 향해 불러 봐. | 那么，再来一次。这次，试着唱给某一个人听。 | 那麼，再來一次。這次，試著唱給某一個人聽。
pastrav | ひとりに？……じゃあ、まだ会ったことのない誰かに。 | To one person? ...Then to someone I haven't met yet. | 한 사람에게? ……그럼 아직 만나 본 적 없는 누군가에게. | 唱给一个人？……那就唱给一个还没见过的人吧。 | 唱給一個人？……那就唱給一個還沒見過的人吧。
pastrav | 顔も名前も知らないけれど、きっとどこかにいる誰かに。 | Someone whose face and name I don't know yet, but who's out there somewhere. | 얼굴도 이름도 모르지만, 분명 어딘가에 있을 누군가에게. | 虽然不知道长相和名字，但一定在某个地方的那个人。 | 雖然不知道長相和名字，但一定在某個地方的那個人。
pastrav | この歌を、いつか誰かが受け継いでくれますように。 | May someone, someday, carry this song on. | 이 노래를 언젠가 누군가가 이어받아 주기를. | 愿有一天，有人能继承这首歌。 | 願有一天，有人能繼承這首歌。
pastpro | ……いいね。その声なら、きっと届く。 | ...Good. With that voice, it'll reach them. | ……좋아. 그 목소리라면 분명 닿을 거야. | ……很好。这样的声音，一定能传达到。 | ……很好。這樣的聲音，一定能傳達到。
bgm=Story_Cry@2 - | テープの中で、歌が始まった。澄んだ、まっすぐな声。噴水のそばで聞いた、あの声。 | On the tape, the song began. A clear, straight voice. The voice she had heard by the fountain. | 테이프 속에서 노래가 시작됐다. 맑고 곧은 목소리. 분수 옆에서 들었던, 그 목소리. | 磁带里，歌声响起。清澈而笔直的声音。正是在喷泉旁听到的那个声音。 | 磁帶裡，歌聲響起。清澈而筆直的聲音。正是在噴泉旁聽到的那個聲音。
ruvi R=:Surprised R!VerticalShake R?_08_ExclamationB_Fall | この声……！ | This voice...! | 이 목소리……! | 这个声音……！ | 這個聲音……！
fx=reset rav L=rav:MelancholySmile se=Door_Open | ……懐かしいテープを見つけたのね。 | ...So you found that old tape. | ……그리운 테이프를 찾았구나. | ……你们找到了那盘令人怀念的磁带啊。 | ……妳們找到了那盤令人懷念的磁帶啊。
ruvi R=:Crying | ラヴラダさん……この声、あなただったんですね。 | Ravurada... That voice was you, wasn't it? | 라브라다 씨…… 이 목소리, 당신이었군요. | 拉芙拉达小姐……这个声音，原来是你啊。 | 拉芙拉達小姐……這個聲音，原來是妳啊。
rav L=:Normal | ええ。昔は「歌姫」なんて呼ばれていたわ。 | Yes. Long ago, they called me "the Diva". | 그래. 옛날엔 '디바'라고 불렸었지. | 嗯。以前，大家叫我“歌姬”。 | 嗯。以前，大家叫我「歌姬」。
ruvi R=:Sad | どうして、歌うのをやめちゃったんですか？ | Why did you stop singing? | 왜 노래를 그만두신 거예요? | 为什么不再唱了呢？ | 為什麼不再唱了呢？
rav L=:Sad | 数字と拍手ばかりになって、誰に向けて歌っているのか、わからなくなったの。 | It all became numbers and applause, and I lost track of who I was singing to. | 숫자와 박수뿐이 되어서, 누구를 향해 부르는지 알 수 없게 됐어. | 只剩下数字和掌声，我不知道自己在为谁而唱了。 | 只剩下數字和掌聲，我不知道自己在為誰而唱了。
rav L=:MelancholySmile | 声が、誰にも届かなくなった気がして。舞台を降りたわ。 | It felt like my voice no longer reached anyone. So I left the stage. | 목소리가 아무에게도 닿지 않게 된 것 같아서. 무대에서 내려왔어. | 感觉声音再也传达不到任何人了。于是我离开了舞台。 | 感覺聲音再也傳達不到任何人了。於是我離開了舞台。
rav L=:Smiling | でもね。あの屋上で、あなたの鼻歌を聞いたの。 | But then, on that rooftop, I heard you humming. | 그런데 말이야. 그 옥상에서 네 콧노래를 들었어. | 可是啊。在那个屋顶上，我听到了你的哼唱。 | 可是啊。在那個屋頂上，我聽到了妳的哼唱。
ruvi R=:Surprised R?_27_LightBulb | じゃあ、あの夜の……「いつか聞かせてね」って……！ | Then that night... "Let me hear that voice someday"... that was...! | 그럼 그날 밤의…… '언젠가 들려줘'라는 말……! | 那么那天晚上……“总有一天让我听听”……！ | 那麼那天晚上……「總有一天讓我聽聽」……！
rav L=:Smiling L?_30_Halo | 画面の向こうの誰かのために歌う声。わたしが失くしたものを、あなたは持っていた。 | A voice that sings for someone on the other side of a screen. You had what I'd lost. | 화면 너머의 누군가를 위해 부르는 목소리. 내가 잃어버린 걸 넌 가지고 있었어. | 为屏幕另一端的某人而唱的声音。我失去的东西，你拥有着。 | 為螢幕另一端的某人而唱的聲音。我失去的東西，妳擁有著。
ruvi R=:Crying R!Nod | ……わたし、受け継ぎたいです。この歌を。 | ...I want to carry it on. This song. | ……저, 이어받고 싶어요. 이 노래를. | ……我想继承。这首歌。 | ……我想繼承。這首歌。
rav L=:Smiling L?_34_Flower | ……ありがとう。泣かないの。あなたの声は、笑っているときがいちばんきれいよ。 | ...Thank you. Don't cry. Your voice is loveliest when you're smiling. | ……고마워. 울지 마. 네 목소리는 웃을 때가 제일 예뻐. | ……谢谢你。别哭了。你的声音，在笑的时候最美。 | ……謝謝妳。別哭了。妳的聲音，在笑的時候最美。
rav L=:Normal | なら、塔の下で聞かせて。わたしも、客席で待っているわ。 | Then let me hear it beneath the tower. I'll be waiting in the audience. | 그럼 탑 아래에서 들려줘. 나도 객석에서 기다릴게. | 那就在塔下唱给我听吧。我也会在观众席等着。 | 那就在塔下唱給我聽吧。我也會在觀眾席等著。
ruvi R=:Smiling R!Nod | はい。必ず。 | Yes. I promise. | 네. 꼭이요. | 好。一定。 | 好。一定。
rav L=:Normal | このテープは、ミュージアムに預けましょう。あの頃のわたしも、きっと喜ぶわ。 | Let's give this tape to the museum. The girl I was back then would be glad. | 이 테이프는 뮤지엄에 맡기자. 그 시절의 나도 분명 기뻐할 거야. | 这盘磁带，就交给博物馆吧。那时的我一定也会高兴的。 | 這盤磁帶，就交給博物館吧。那時的我一定也會高興的。
bgm=Story_Main@2 - | 倉庫の窓から差しこむ光の中で、ほこりがきらきらと舞っていた。 | In the light slanting through the storehouse window, specks of dust danced and glittered. | 창고 창문으로 들어오는 빛 속에서 먼지가 반짝반짝 춤추고 있었다. | 从仓库窗户照进来的光里，灰尘闪闪发亮地飞舞着。 | 從倉庫窗戶照進來的光裡，灰塵閃閃發亮地飛舞著。
"""

EPISODES = [('Ep11', EP11, 1), ('Ep12', EP12, 1), ('Ep13', EP13, 1), ('Ep14', EP14, 1), ('Ep15', EP15, 1)]
